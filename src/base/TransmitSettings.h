#pragma once
// The reply time-outs and send attempts of every page, kept in the settings
// file's "Transmit Settings" section in this order.

#include <QString>

#include <array>

namespace zarvo {

struct TransmitKey {
    const char* frame;   // page frame name
    const char* control; // spinner name
    int defaultValue;
};

inline constexpr std::array<TransmitKey, 17> kTransmitKeys{{
    {"frmPhones", "spnTimeOut", 10},
    {"frmPhones", "spnRetrials", 3},
    {"frmIOs", "spnTimeOut", 10},
    {"frmIOs", "spnRetrials", 3},
    {"frmGPRS", "spnTimeOut", 10},
    {"frmGPRS", "spnRetrials", 3},
    {"frmCodes", "spnTimeOut", 10},
    {"frmCodes", "spnRetrials", 3},
    {"frmConnection", "spnTimeOut", 20},
    {"frmConnection", "spnRetrials", 3},
    {"frmConnection", "spnDisconnectTimeOut", 5},
    {"frmStatus", "spnTimeOut", 20},
    {"frmStatus", "spnRetrials", 3},
    {"frmEvents", "spnTimeOut", 10},
    {"frmEvents", "spnRetrials", 3},
    {"frmCallback", "spnTimeOut", 10},
    {"frmCallback", "spnRetrials", 3},
}};

inline constexpr int kTransmitMin = 0;
inline constexpr int kTransmitMax = 100;

inline const QString kTransmitSection = QStringLiteral("Transmit Settings");

// "frmPhones" + "spnTimeOut" + "IntValue".
inline QString TransmitKeyName(const TransmitKey& key) {
    return QString::fromLatin1(key.frame) + QString::fromLatin1(key.control) +
           QStringLiteral("IntValue");
}

} // namespace zarvo
