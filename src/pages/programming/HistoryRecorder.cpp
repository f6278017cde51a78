/*
 * Takes snapshots of the current client's card into the history ledger. BeforePageTransfer stores
 * a single-page entry only while no Batch is alive. Batch's constructor takes its own entry before
 * it sets batch_, and its destructor clears the flag and, for a Get all marked Succeeded, takes
 * the after entry.
 */
#include "pages/programming/HistoryRecorder.h"

#include "db/DataModule.h"

#include <QDateTime>

namespace zarvo::programming {

using db::HistoryDirection;

HistoryRecorder::HistoryRecorder(db::DataModule& data, CardImage image, DeviceVersion version)
    : data_(data), image_(std::move(image)), version_(std::move(version)) {}

void HistoryRecorder::BeforePageTransfer(bool send) {
    if (!batch_) {
        Take(send ? HistoryDirection::BeforeSend : HistoryDirection::BeforeGet);
    }
}

bool HistoryRecorder::Take(HistoryDirection direction) {
    const int custId = data_.CurrentClientId();
    // No entry is stored without a client (negative id) or an available ledger; Batch ignores this
    // result and sets its flag anyway.
    if (custId < 0 || !data_.Ledger().Available()) {
        return false;
    }
    const std::optional<QByteArray> image = image_ ? image_() : std::nullopt;
    if (!image) {
        return false;
    }
    db::HistoryEntry entry;
    entry.custId = custId;
    entry.taken = QDateTime::currentDateTimeUtc();
    entry.direction = direction;
    entry.deviceVersion = version_ ? version_() : QString();
    entry.image = *image;
    return data_.Ledger().Add(entry);
}

HistoryRecorder::Batch::Batch(HistoryRecorder& recorder, bool send)
    : recorder_(recorder), send_(send) {
    recorder_.Take(send ? HistoryDirection::BeforeSendAll : HistoryDirection::BeforeGetAll);
    recorder_.batch_ = true;
}

HistoryRecorder::Batch::~Batch() {
    // Cleared first, so page transfers after the run record again.
    recorder_.batch_ = false;
    if (!send_ && succeeded_) {
        recorder_.Take(HistoryDirection::AfterGetAll);
    }
}

} // namespace zarvo::programming
