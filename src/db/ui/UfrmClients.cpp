/*
 * The client card page. The base frame builds the titled page, and InitPage sets the title's
 * caption.
 */
#include "db/ui/UfrmClients.h"

#include "app/base/strings/Strings.h"
#include "ui/TitlePanel.h"

namespace zarvo::db {

TfrmClients::TfrmClients(QWidget* parent)
    : ui::PageFrame(QStringLiteral("frmClients"), QStringLiteral("pnlClientsTitle"), parent) {
    InitPage();
}

void TfrmClients::InitPage() {
    Title()->SetCaption(str::pnlClientsTitle);
}

} // namespace zarvo::db
