/*
 * Turns the card file's questions and reports into message boxes through the message service. Each
 * CardFileUser override composes a caption, text, icon, buttons and sometimes a details section.
 * It hands these to Messages().Show or to the helpers AskQuestion, ShowError and ShowInformation.
 * The texts for missing, damaged and read-only files end with the notice that the program will
 * end, except a read-only client file, which only warns. ServerMoment renders server times in
 * local time and the desktop's short format, and the lock and save-over boxes use it.
 */
#include "db/ui/CardFileBoxes.h"

#include "base/MessageService.h"
#include "base/strings/AwayStrings.h"
#include "base/strings/DbStrings.h"
#include "base/strings/LiveListStrings.h"
#include "base/strings/LockStrings.h"
#include "base/strings/RoleStrings.h"
#include "base/strings/ServerStrings.h"
#include "db/EngineErrors.h"
#include "db/TeamRights.h"

#include <QDateTime>
#include <QLocale>

namespace zarvo::db {

namespace {

// A file that is there but cannot be used: the program ends after this box.
void ShowUnusable(const QString& sentence, const QString& engineText) {
    // The engine's own wording follows the sentence on its own line, after a prefix and before the
    // closing notice.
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
    // Without the option to stay, only Yes and No are offered: Yes saves and any other answer
    // discards.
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
    // Cancel, or an Ok that this button set does not offer, falls through to Stay, so nothing is
    // saved or dropped.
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
        // Unlike the other file notices, this one is a warning with Ok only and no closing notice,
        // built as a full BoxRequest.
        Messages().Show({str::ClientDatabaseReadOnlyCaption,
                         str::ClientDatabaseReadOnly + QStringLiteral("\n") +
                             str::EngineTextPrefix + engineText,
                         BoxIcon::Warning, BoxButtons::Ok, nullptr, false, QString()});
        return;
    case CardNotice::MaintenanceRefused:
        // A refused maintenance reuses the read-only sentence and carries no engine text.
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
    // A refusal for the role is no fault of the server or the card file.
    const bool refused = IsRoleRefusal(error);
    // Both texts take the server name as %1. A role refusal on server S shows the RoleRefused text
    // with S, under a warning caption and icon, while any other error gets the error caption and
    // icon.
    lines << (refused ? str::RoleRefused : str::ServerCardFileError).arg(server);
    BoxRequest box;
    box.caption = refused ? str::RoleRefusedCaption : str::DatabaseErrorCaption;
    box.text = lines.join(QLatin1Char('\n'));
    box.icon = refused ? BoxIcon::Warning : BoxIcon::Error;
    // The engine's text goes into the details section, keeping the main text to the plain
    // sentences.
    box.details = str::EngineTextPrefix + EngineText(error);
    Messages().Show(box);
}

void CardFileBoxes::ClientDeletedElsewhere(const QString& name, bool editsDropped, bool noneLeft) {
    QStringList lines;
    // A client without a name gets its own wording rather than an empty slot in the
    // ClientDeletedElsewhere text.
    lines << (name.isEmpty() ? str::UnnamedClientDeletedElsewhere.Shown()
                             : str::ClientDeletedElsewhere.arg(name));
    if (editsDropped) {
        lines << str::ClientDeletedEditsDropped;
    }
    // The last line says either that no client is left or that a neighbouring client is shown
    // instead.
    lines << (noneLeft ? str::ClientDeletedNoneLeft : str::ClientDeletedNeighbourShown);
    BoxRequest box;
    box.caption = str::ClientDeletedElsewhereCaption;
    box.text = lines.join(QLatin1Char('\n'));
    // Dropped edits are lost work: a warning, not a mere notice.
    box.icon = editsDropped ? BoxIcon::Warning : BoxIcon::Information;
    Messages().Show(box);
}

void CardFileBoxes::ServerLost(const QSqlError& error, const QString& server) {
    BoxRequest box;
    box.caption = str::ServerAwayCaption;
    box.text = str::ServerConnectionLost.arg(server);
    box.icon = BoxIcon::Warning;
    box.details = str::EngineTextPrefix + EngineText(error);
    Messages().Show(box);
}

QString ServerMoment(const QDateTime& moment) {
    // toLocalTime comes first, so a moment the server gives in another zone is read in the
    // installer's own zone.
    return QLocale::system().toString(moment.toLocalTime(), QLocale::ShortFormat);
}

void CardFileBoxes::ClientLocked(const QString& holder, const QDateTime& since) {
    BoxRequest box;
    box.caption = str::ClientLockedCaption;
    box.text = str::ClientLocked.arg(
        holder, since.isValid() ? ServerMoment(since) : QString(str::ClientLockedSinceUnknown));
    box.icon = BoxIcon::Warning;
    Messages().Show(box);
}

bool CardFileBoxes::OfferCompareWithSaved(const QString& savedBy, const QDateTime& savedAt) {
    BoxRequest box;
    box.caption = str::SaveOverNewerCaption;
    box.text = str::SaveOverNewer.arg(savedBy, ServerMoment(savedAt));
    box.icon = BoxIcon::Warning;
    box.buttons = BoxButtons::OkCancel;
    // Enter or Escape closes: the comparison is opened only on purpose.
    box.buttonTexts = {str::btnSaveOverNewerClose, str::btnSaveOverNewerCompare};
    // The buttons are relabelled, Ok as close and Cancel as compare, so a Cancel answer is the
    // request to open the comparison.
    return Messages().Show(box) == BoxAnswer::Cancel;
}

bool ConfirmClientDelete() {
    // Any answer but Ok keeps the client.
    return AskQuestion(str::DeleteConfirmCaption, str::DeleteConfirmQuestion,
                       BoxButtons::OkCancel) == BoxAnswer::Ok;
}

} // namespace zarvo::db
