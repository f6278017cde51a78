/*
 * Moves one client's programming between the card and a template file. Export reads the card
 * through ReadCard, turns it into bytes with WriteTemplate and writes them in one step. Import
 * reads a size-limited file, parses it with ReadTemplate, asks before replacing, then applies
 * every area through ApplyToCard. Both first check that a client exists and that the user has the
 * secure-data right, and Import also checks that the card is writable, all before any dialog
 * opens. The file choosers are stored functions that SetFileChoosers can replace, so both flows
 * can run without real dialogs.
 */
#include "app/TemplateFiles.h"

#include "app/MainWindow.h"
#include "app/SendAll.h"
#include "base/ExportFileName.h"
#include "base/MessageService.h"
#include "base/SmallFile.h"
#include "base/strings/RoleStrings.h"
#include "base/strings/Strings.h"
#include "db/DataModule.h"
#include "device/Template.h"
#include "pages/programming/CardProgramming.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlRecord>
#include <QSqlTableModel>

namespace zarvo {

namespace {
// Far above the largest template (about 40 kB), far below what could hurt.
constexpr qint64 kMaxTemplateBytes = 1 << 20;

QString CurrentClientName(const db::DataModule& data) {
    QSqlTableModel* clients = data.Table(db::TableId::Clients);
    // Gives an empty name when the clients table is missing or no row is current (CurrentRow below
    // 0).
    if (!clients || data.CurrentRow() < 0) {
        return {};
    }
    const QSqlRecord rec = clients->record(data.CurrentRow());
    // The name is built by ClientName from the current row's LAST_NAME and FIRST_NAME columns.
    return ClientName(rec.value(QStringLiteral("LAST_NAME")).toString(),
                      rec.value(QStringLiteral("FIRST_NAME")).toString());
}
} // namespace

TemplateFiles::TemplateFiles(MainWindow& main) : QObject(&main), main_(main) {
    chooseExport_ = [this] {
        // Export proposes a path built from the client's name and today's date.
        return QFileDialog::getSaveFileName(&main_, str::TemplateCaption, ProposedTemplatePath(),
                                            str::TemplateFilter);
    };
    chooseImport_ = [this] {
        // An empty start path leaves the starting folder to the dialog.
        return QFileDialog::getOpenFileName(&main_, str::TemplateCaption, QString(),
                                            str::TemplateFilter);
    };
}

void TemplateFiles::SetFileChoosers(std::function<QString()> forExport,
                                    std::function<QString()> forImport) {
    chooseExport_ = std::move(forExport);
    chooseImport_ = std::move(forImport);
}

void TemplateFiles::Tell(const QString& text, bool error) const {
    BoxRequest box;
    box.caption = str::TemplateCaption;
    box.text = text;
    box.icon = error ? BoxIcon::Error : BoxIcon::Information;
    box.buttons = BoxButtons::Ok;
    box.owner = &main_;
    Messages().Show(box);
}

QString TemplateFiles::ProposedTemplatePath() const {
    const db::DataModule* data = main_.Data();
    // With no data module the proposal is built without a client name.
    return ProposedExportPath(str::TemplateDefaultName, data ? CurrentClientName(*data) : QString(),
                              QDate::currentDate());
}

bool TemplateFiles::ConfirmReplace(const QString& client, const QString& path) const {
    BoxRequest box;
    box.caption = str::TemplateCaption;
    box.text = str::TemplateReplaceQuestion.arg(client, QFileInfo(path).fileName());
    box.icon = BoxIcon::Warning;
    box.buttons = BoxButtons::YesNo;
    // No is the default, so pressing Enter without reading keeps the client's programming.
    box.defaultAnswer = BoxAnswer::No;
    box.owner = &main_;
    return Messages().Show(box) == BoxAnswer::Yes;
}

bool TemplateFiles::Export() {
    db::DataModule* data = main_.Data();
    // A card with no records has no client to export; the same box covers a missing data module.
    if (!data || data->RecordCount() == 0) {
        Tell(str::TemplateNoClient, true);
        return false;
    }
    // A template carries the secrets in clear, both ways.
    if (!data->Rights().secureData) {
        Tell(str::TemplateSecureData, true);
        return false;
    }
    const QString path = chooseExport_();
    // An empty path means a cancel and ends without any box.
    if (path.isEmpty()) {
        return false;
    }
    const QByteArray bytes = device::WriteTemplate(programming::ReadCard(*data), str::AboutVersion);
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, a short write or a failed commit leaves any earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        Tell(str::TemplateWriteFailed.arg(path, file.errorString()), true);
        return false;
    }
    main_.ShowInfo(str::TemplateSaved.arg(path));
    return true;
}

bool TemplateFiles::Import() {
    db::DataModule* data = main_.Data();
    if (!data || data->RecordCount() == 0) {
        Tell(str::TemplateNoClient, true);
        return false;
    }
    // Only Import checks for read-only, since it is the one that changes the card.
    if (data->IsReadOnly()) {
        Tell(str::TemplateReadOnly, true);
        return false;
    }
    if (!data->Rights().secureData) {
        Tell(str::TemplateSecureData, true);
        return false;
    }
    const QString path = chooseImport_();
    if (path.isEmpty()) {
        return false;
    }
    // ReadSmallFile gets the 1 MiB limit; only an Ok status goes on, and each failing status has
    // its own box.
    const SmallFile file = ReadSmallFile(path, kMaxTemplateBytes);
    switch (file.status) {
    case SmallFileStatus::Ok:
        break;
    case SmallFileStatus::CannotOpen:
        Tell(str::TemplateOpenFailed.arg(path, file.reason), true);
        return false;
    case SmallFileStatus::NotRegular:
        Tell(str::TemplateNotRegular.arg(path), true);
        return false;
    case SmallFileStatus::TooLarge:
        Tell(str::TemplateTooLarge.arg(path), true);
        return false;
    }
    const auto read = device::ReadTemplate(file.bytes);
    if (const auto* bad = std::get_if<device::TemplateError>(&read)) {
        // A parse error's own message is shown unchanged.
        Tell(bad->message, true);
        return false;
    }
    if (!ConfirmReplace(CurrentClientName(*data), path)) {
        return false;
    }
    QString error;
    // Every area is applied; ApplyToCard stops at the first failure, and its error text fills the
    // box.
    if (!ApplyToCard(main_, std::get<device::Programming>(read), device::kAllAreas, error)) {
        Tell(error, true);
        return false;
    }
    main_.ShowInfo(str::TemplateApplied);
    return true;
}

} // namespace zarvo
