#pragma once

#include <QString>

namespace zarvo::str {

inline const QString pnlPhonesTitle = QStringLiteral("Τηλέφωνα");
inline const QString pnlIOsTitle = QStringLiteral("Είσοδοι-έξοδοι");
inline const QString pnlGPRSTitle = QStringLiteral("Ρυθμίσεις GPRS");
inline const QString pnlCodesTitle = QStringLiteral("Κωδικοί σύνδεσης");
inline const QString pnlCallbackTitle = QStringLiteral("Callback");

} // namespace zarvo::str
