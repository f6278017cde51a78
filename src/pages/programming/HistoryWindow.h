#pragma once
// The programming history of the current client: its entries, the differences
// between the selected entry and the card, and the restore of an entry into the
// card as pending changes (Save keeps them, declining drops them).

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QTableWidget;

namespace zarvo::db {
class DataModule;
}

namespace zarvo::programming {

class HistoryRecorder;

// One field whose value differs, as its page shows it.
struct HistoryDifference {
    QString page;
    QString group; // the phone slot, the terminal, the station, ...
    QString field;
    QString card;
    QString entry;
    bool secret = false;
};

// What the window asks of the programming around it.
struct HistoryViews {
    // The fields in which the card differs from an entry's image, in page order;
    // nullopt when the image cannot be read.
    std::function<std::optional<std::vector<HistoryDifference>>(const QByteArray& image)>
        differences;
    // Writes an entry's image into the card through the pages' decoders, as
    // pending changes; false when it could not.
    std::function<bool(const QByteArray& image)> restore;
};

// The card's image for the recorder and the window's views, made by the
// programming around them.
struct HistorySources {
    std::function<std::optional<QByteArray>()> cardImage;
    HistoryViews views;
};

class HistoryWindow : public QDialog {
    Q_OBJECT
public:
    HistoryWindow(db::DataModule& data, HistoryRecorder& recorder, HistoryViews views,
                  QWidget* parent = nullptr);

    // The current client's entries again, keeping the selected one when it is there
    // (otherwise the newest is selected).
    void Refresh();
    // Secret values are shown only with the hidden fields.
    void SetShowSecrets(bool shown);
    void btnRestoreClick();

    qint64 SelectedId() const;

    QLabel* lblEntries;
    QTableWidget* grdHistory;
    QLabel* lblDifferences;
    QTableWidget* grdDifferences;
    QPushButton* btnRestore;
    QPushButton* btnClose;

private:
    void ShowDifferences();
    void Select(qint64 id);

    db::DataModule& data_;
    HistoryRecorder& recorder_;
    HistoryViews views_;
    bool showSecrets_ = false;
};

// The Greek words for when an entry was taken.
QString DirectionText(int direction);

} // namespace zarvo::programming
