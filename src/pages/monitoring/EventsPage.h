#pragma once

#include "db/DataModule.h"
#include "pages/monitoring/core/LogWalk.h"
#include "ui/PageContext.h"
#include "ui/PageFrame.h"

#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;

namespace zarvo {
namespace db {
class DataModule;
}
namespace link {
class LinkEngine;
}
namespace ui {
class MainOps;
}
namespace monitoring {
class EventGridModel;
class EventGridView;
class EventPrintPreview;
} // namespace monitoring
} // namespace zarvo

namespace zarvo::monitoring {

// The device's event log: download into the Event table (newest first), pause,
// clear in the device, print through the preview window, export as CSV.
class EventsPage : public ui::PageFrame {
    Q_OBJECT
public:
    // It downloads over the context's link, reports to its window and keeps the
    // rows in its card file's Event table.
    explicit EventsPage(const ui::PageContext& context = {}, QWidget* parent = nullptr);

    // The preview window the report is shown in, shared with the window; none: no report.
    void SetPreview(std::function<monitoring::EventPrintPreview*()> preview) {
        preview_ = std::move(preview);
    }
    // Where the report template lies (Reports/Events.fr3 beside the program).
    void SetReportTemplate(const QString& path) { templatePath_ = path; }
    // The CUST_ID of the client whose device the link reaches (-1: none): a
    // download belongs to that client, and the report names it.
    void SetLinkClient(std::function<int()> linkClient) { linkClient_ = std::move(linkClient); }
    // Where a CSV export goes; the default asks with a save dialog (empty: cancelled).
    void SetCsvFileChooser(std::function<QString()> chooser) { chooseCsv_ = std::move(chooser); }
    // What the CSV dialog proposes: the client's name and the date, in the documents folder.
    QString ProposedCsvPath() const;
    // "Διαγραφή" follows the device commands, but stays off over GPRS and says why.
    void EnableDelete(bool commands, bool gprs);

    void InitPage() override;

    void btnGetEventsClick();
    void btnPauseEventsClick();
    void btnDeleteClick();
    void btnPrintEventsClick();
    void btnExportCsvClick();
    // The CSV file of the rows in the grid; false (after a box) when it cannot be written.
    bool ExportCsv(const QString& path);
    // How the last download ended.
    monitoring::WalkResult LastDownload() const { return last_; }

    QGroupBox* grbEvents;
    QLabel* lblEventsNote;
    monitoring::EventGridView* grdEvents;
    QLabel* lblUnsentLegend;
    QPushButton* btnPrintEvents;
    QPushButton* btnDelete;
    QPushButton* btnPauseEvents;
    QPushButton* btnGetEvents;
    QPushButton* btnExportCsv;

private:
    std::optional<std::vector<std::uint8_t>> ReadLog(monitoring::LogRead read);
    void AppendRow(const monitoring::EventRow& row);
    void PostRows();
    void BindGrid();
    QString DownloadNote() const;
    // In the status pane and, wrapped, above the grid; an empty note hides it.
    void ShowNote(const QString& note);
    int TimeOutMs() const;
    int Attempts() const;

    link::LinkEngine* link_ = nullptr;
    ui::MainOps* main_ = nullptr;
    db::DataModule* data_ = nullptr;
    std::function<monitoring::EventPrintPreview*()> preview_;
    std::function<QString()> chooseCsv_;
    std::function<int()> linkClient_;
    int eventsClient_ = -1; // whose device the rows came from; -1: the current client
    monitoring::EventGridModel* gridModel_;
    QString templatePath_;
    std::vector<db::EventRow> pending_; // decoded rows of the chunk under way
    bool stop_ = false;
    bool notePending_ = false; // a clear's re-download left a note for the status pane
    monitoring::WalkResult last_;
};

} // namespace zarvo::monitoring
