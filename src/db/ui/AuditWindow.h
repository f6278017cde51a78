#pragma once
// The administrator's window onto the server's audit of the card file: the
// changes of the current client or of one user, newest first, and their export
// as a CSV file. Any other role is refused by the server; the window then says
// so in a box and shows nothing.

#include "db/AuditLog.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace zarvo::db {

class AuditWindow : public QDialog {
    Q_OBJECT
public:
    // `client`: the current client's id and name, none when no client is shown.
    AuditWindow(QSqlDatabase db, std::optional<int> client, const QString& clientName,
                QWidget* parent = nullptr);

    // Reads the rows again for the chosen client or user; false (after a box)
    // when the server refused or failed.
    bool Refresh();
    // Writes the rows shown; false (after a box) when the file cannot be written.
    bool ExportCsv(const QString& path);
    // Where an export goes; the default asks with a save dialog (empty: cancelled).
    void SetCsvFileChooser(std::function<QString()> chooser) { chooseCsv_ = std::move(chooser); }

    const std::vector<AuditRow>& Rows() const { return rows_; }

    QRadioButton* radClient;
    QRadioButton* radUser;
    QComboBox* cmbUser;
    QPushButton* btnShow;
    QTableWidget* grdAudit;
    QLabel* lblCount;
    QPushButton* btnExport;
    QPushButton* btnClose;

private:
    void ShowRows();
    void btnExportClick();

    QSqlDatabase db_;
    std::optional<int> client_;
    QString clientName_;
    std::vector<AuditRow> rows_;
    std::function<QString()> chooseCsv_;
};

} // namespace zarvo::db
