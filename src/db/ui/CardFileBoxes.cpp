#include "db/ui/CardFileBoxes.h"

#include "base/MessageService.h"
#include "base/strings/DbStrings.h"
#include "base/strings/LiveListStrings.h"
#include "base/strings/ServerStrings.h"
#include "db/EngineErrors.h"

namespace zarvo::db {

namespace {

// A file that is there but cannot be used: the program ends after this box.
void ShowUnusable(const QString& sentence, const QString& engineText) {
    ShowError(str::DatabaseErrorCaption, sentence + QStringLiteral("\n") + str::EngineTextPrefix +
                                             engineText + QStringLiteral("\n") +
                                             str::ApplicationWillEnd);
}

void ShowMissing(const QString& sentence) {
    ShowError(str::DatabaseErrorCaption,
              sentence + str::MissingDatabaseJoin + str::ApplicationWillEnd);
}

} // namespace

SaveChoice CardFileBoxes::AskSave(bool mayStay) {
    if (!mayStay) {
        return AskQuestion(str::SaveChangesCaption, str::SaveChangesQuestion, BoxButtons::YesNo) ==
                       BoxAnswer::Yes
                   ? SaveChoice::Save
                   : SaveChoice::Discard;
    }
    switch (
        AskQuestion(str::SaveChangesCaption, str::SaveChangesQuestion, BoxButtons::YesNoCancel)) {
    case BoxAnswer::Yes:
        return SaveChoice::Save;
    case BoxAnswer::No:
        return SaveChoice::Discard;
    case BoxAnswer::Cancel:
    case BoxAnswer::Ok:
        break;
    }
    return SaveChoice::Stay;
}

void CardFileBoxes::Notify(CardNotice notice, const QString& engineText) {
    switch (notice) {
    case CardNotice::ClientFileMissing:
        return ShowMissing(str::ClientDatabaseMissing);
    case CardNotice::EventFileMissing:
        return ShowMissing(str::EventDatabaseMissing);
    case CardNotice::ClientFileDamaged:
        return ShowUnusable(str::ClientDatabaseDamaged, engineText);
    case CardNotice::EventFileDamaged:
        return ShowUnusable(str::EventDatabaseDamaged, engineText);
    case CardNotice::EventFileReadOnly:
        return ShowUnusable(str::EventDatabaseReadOnly, engineText);
    case CardNotice::ClientFileReadOnly:
        Messages().Show({str::ClientDatabaseReadOnlyCaption,
                         str::ClientDatabaseReadOnly + QStringLiteral("\n") +
                             str::EngineTextPrefix + engineText,
                         BoxIcon::Warning, BoxButtons::Ok, nullptr, false, QString()});
        return;
    case CardNotice::MaintenanceRefused:
        return ShowError(str::ErrorCaption, str::ClientDatabaseReadOnly);
    case CardNotice::MaintenanceOnServer:
        return ShowInformation(str::MaintenanceOnServer);
    case CardNotice::RepairSucceeded:
        return ShowInformation(str::RepairSucceeded);
    case CardNotice::RepairFailed:
        return ShowError(str::ErrorCaption, str::RepairFailed);
    case CardNotice::CompressSucceeded:
        return ShowInformation(str::CompressSucceeded);
    case CardNotice::CompressFailed:
        return ShowError(str::ErrorCaption, str::CompressFailed);
    }
}

void CardFileBoxes::EngineFailed(const QSqlError& error, const QString& path,
                                 const QString& outcome) {
    Messages().Show(EngineErrorBox(error, path, outcome));
}

void CardFileBoxes::ServerFailed(const QSqlError& error, const QString& server,
                                 const QString& outcome) {
    QStringList lines;
    if (!outcome.isEmpty()) {
        lines << outcome;
    }
    lines << str::ServerCardFileError.arg(server);
    BoxRequest box;
    box.caption = str::DatabaseErrorCaption;
    box.text = lines.join(QLatin1Char('\n'));
    box.icon = BoxIcon::Error;
    box.details = str::EngineTextPrefix + EngineText(error);
    Messages().Show(box);
}

void CardFileBoxes::ClientDeletedElsewhere(const QString& name, bool editsDropped, bool noneLeft) {
    QStringList lines;
    lines << (name.isEmpty() ? str::UnnamedClientDeletedElsewhere.Shown()
                             : str::ClientDeletedElsewhere.arg(name));
    if (editsDropped) {
        lines << str::ClientDeletedEditsDropped;
    }
    lines << (noneLeft ? str::ClientDeletedNoneLeft : str::ClientDeletedNeighbourShown);
    BoxRequest box;
    box.caption = str::ClientDeletedElsewhereCaption;
    box.text = lines.join(QLatin1Char('\n'));
    // Dropped edits are lost work: a warning, not a mere notice.
    box.icon = editsDropped ? BoxIcon::Warning : BoxIcon::Information;
    Messages().Show(box);
}

bool ConfirmClientDelete() {
    return AskQuestion(str::DeleteConfirmCaption, str::DeleteConfirmQuestion,
                       BoxButtons::OkCancel) == BoxAnswer::Ok;
}

} // namespace zarvo::db
