/*
 * Builds the codes page's frame: title, Get and Send through ProgrammingPage, with the buttons
 * kept under page names.
 */
#include "pages/programming/UfrmCodes.h"

#include "base/strings/Strings.h"

namespace zarvo::pages {

TfrmCodes::TfrmCodes(QWidget* parent)
    : ProgrammingPage(QStringLiteral("frmCodes"), QStringLiteral("pnlCodesTitle"),
                      str::pnlCodesTitle, QStringLiteral("btnGetCodes"),
                      QStringLiteral("btnSendCodes"), parent),
      btnGetCodes(GetButton()), btnSendCodes(SendButton()) {}

} // namespace zarvo::pages
