/*
 * Builds the audit dialog and wires its controls. Show, or picking a user from the combo box,
 * calls Refresh. Refresh builds an AuditFilter from the radio choice, reads rows through ReadAudit
 * into rows_ and redraws the grid with ShowRows. Export writes rows_, the rows last read, as CSV
 * through a QSaveFile and does not read them again. Failures end in a message box and a false
 * result.
 */
#include "db/ui/AuditWindow.h"

#include "base/Csv.h"
#include "base/ExportFileName.h"
#include "base/MessageService.h"
#include "base/strings/AuditStrings.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zarvo::db {

namespace {

QPushButton* AuditButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // The accessible name drops the '&' mnemonic marker, so a screen reader is given the caption
    // without it.
    b->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return b;
}

} // namespace

AuditWindow::AuditWindow(QSqlDatabase db, std::optional<int> client, const QString& clientName,
                         QWidget* parent)
    : QDialog(parent), db_(std::move(db)), client_(client), clientName_(clientName) {
    setObjectName(QStringLiteral("TFAudit"));
    setWindowTitle(str::AuditTitle);
    setAccessibleName(str::AuditTitle);

    // With a client, the label reads '<label>: <name>'. Without one it stays the bare label, and
    // the button is disabled, so radUser is checked instead.
    radClient = new QRadioButton(
        client ? QStringLiteral("%1: %2").arg(str::radAuditClient.Shown(), clientName)
               : QString(str::radAuditClient),
        this);
    radClient->setObjectName(QStringLiteral("radClient"));
    radClient->setEnabled(client.has_value());
    radUser = new QRadioButton(str::radAuditUser, this);
    radUser->setObjectName(QStringLiteral("radUser"));
    cmbUser = new QComboBox(this);
    cmbUser->setObjectName(QStringLiteral("cmbUser"));
    // Editable: the filter takes whatever text is in the box, trimmed, not only a listed name.
    cmbUser->setEditable(true);
    cmbUser->addItems(AuditUsers(db_));
    cmbUser->setAccessibleName(QString(str::radAuditUser).remove(QLatin1Char('&')));
    cmbUser->setMinimumContentsLength(20);
    (client ? radClient : radUser)->setChecked(true);
    btnShow = AuditButton(this, QStringLiteral("btnShow"), str::btnAuditShow);
    btnShow->setDefault(true);

    const QStringList header = AuditHeader();
    grdAudit = new QTableWidget(0, int(header.size()), this);
    grdAudit->setObjectName(QStringLiteral("grdAudit"));
    grdAudit->setAccessibleName(str::grdAuditName);
    grdAudit->setHorizontalHeaderLabels(header);
    grdAudit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdAudit->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAudit->verticalHeader()->hide();
    grdAudit->horizontalHeader()->setStretchLastSection(true);
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    btnExport = AuditButton(this, QStringLiteral("btnExport"), str::btnAuditExport);
    btnClose = AuditButton(this, QStringLiteral("btnClose"), str::btnAuditClose);

    auto* choice = new QHBoxLayout;
    choice->addWidget(radClient);
    choice->addSpacing(16);
    choice->addWidget(radUser);
    choice->addWidget(cmbUser);
    choice->addStretch();
    choice->addWidget(btnShow);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblCount, 1);
    buttons->addWidget(btnExport);
    buttons->addWidget(btnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choice);
    layout->addWidget(grdAudit, 1);
    layout->addLayout(buttons);
    resize(900, 560);

    connect(btnShow, &QPushButton::clicked, this, &AuditWindow::Refresh);
    // Choosing a name from the list switches to the user filter and reads at once. Typing alone
    // does not read.
    connect(cmbUser, &QComboBox::activated, this, [this] {
        radUser->setChecked(true);
        Refresh();
    });
    connect(btnExport, &QPushButton::clicked, this, &AuditWindow::btnExportClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
}

bool AuditWindow::Refresh() {
    AuditFilter filter;
    if (radClient->isChecked()) {
        // A checked client choice filters by client_ alone, and the user box is ignored.
        filter.custId = client_;
    } else {
        filter.user = cmbUser->currentText().trimmed();
    }
    QSqlError error;
    rows_ = ReadAudit(db_, filter, error);
    // The grid is redrawn before the error check, so it always matches rows_, also after a failed
    // read.
    ShowRows();
    if (error.type() == QSqlError::NoError) {
        return true;
    }
    // A refusal is the user's role, not a fault: said plainly, without the
    // server's own words.
    ShowError(str::AuditErrorCaption,
              IsAuditRefusal(error) ? QString(str::AuditRefused)
                                    : str::AuditReadFailed.arg(error.text()),
              this);
    return false;
}

void AuditWindow::ShowRows() {
    const QList<QStringList> cells = AuditTableRows(rows_);
    grdAudit->clearContents();
    grdAudit->setRowCount(int(cells.size()));
    for (int r = 0; r < int(cells.size()); ++r) {
        for (int c = 0; c < int(cells[r].size()); ++c) {
            grdAudit->setItem(r, c, new QTableWidgetItem(cells[r][c]));
        }
    }
    grdAudit->resizeColumnsToContents();
    // Reaching kAuditRowsRead is taken as the read being cut at that limit. Exactly kAuditRowsRead
    // rows show the cut text; one fewer shows the plain count.
    lblCount->setText(int(rows_.size()) >= kAuditRowsRead
                          ? str::lblAuditCountCut.arg(kAuditRowsRead)
                          : str::lblAuditCount.arg(qsizetype(rows_.size())));
    // Export is offered only when there is at least one row to write.
    btnExport->setEnabled(!rows_.empty());
}

bool AuditWindow::ExportCsv(const QString& path) {
    QSaveFile file(path);
    // The separator comes from the default locale, through CsvSeparator.
    const QByteArray csv = AuditCsv(rows_, CsvSeparator(QLocale()));
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) < 0 || !file.commit()) {
        ShowError(str::AuditCsvCaption, str::AuditCsvFailed.arg(path, file.errorString()), this);
        return false;
    }
    return true;
}

void AuditWindow::btnExportClick() {
    // The subject (the client's name or the user text) goes into the proposed file name together
    // with today's date.
    const QString subject = radClient->isChecked() ? clientName_ : cmbUser->currentText();
    // A chooser set through SetCsvFileChooser replaces the save dialog, so an export can run
    // without anyone answering a dialog.
    const QString path =
        chooseCsv_ ? chooseCsv_()
                   : QFileDialog::getSaveFileName(this, str::AuditCsvCaption,
                                                  ProposedExportPath(str::AuditCsvDefaultName,
                                                                     subject, QDate::currentDate()),
                                                  str::AuditCsvFilter);
    // An empty path means the choice was cancelled: nothing is written and no box appears.
    if (!path.isEmpty()) {
        ExportCsv(path);
    }
}

} // namespace zarvo::db
