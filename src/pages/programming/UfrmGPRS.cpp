/*
 * Builds the GPRS page's frame: title, Get and Send through ProgrammingPage, with the buttons kept
 * under page names.
 */
#include "pages/programming/UfrmGPRS.h"

#include "base/strings/Strings.h"

namespace zarvo::pages {

TfrmGPRS::TfrmGPRS(QWidget* parent)
    : ProgrammingPage(QStringLiteral("frmGPRS"), QStringLiteral("pnlGPRSTitle"), str::pnlGPRSTitle,
                      QStringLiteral("btnGetGPRS"), QStringLiteral("btnSendGPRS"), parent),
      btnGetGPRS(GetButton()), btnSendGPRS(SendButton()) {}

} // namespace zarvo::pages
