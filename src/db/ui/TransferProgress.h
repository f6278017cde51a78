#pragma once
// A started card-file copy carried to its end under a modal progress dialog: the
// steps run from the event loop, so the windows keep drawing; Cancel undoes it.

class QString;
class QWidget;

namespace zarvo::db {

class CardFileTransfer;

// True when the copy finished and was committed.
bool RunTransferWithProgress(CardFileTransfer& transfer, const QString& caption, QWidget* owner);

} // namespace zarvo::db
