/*
 * Builds the callback page's frame: its title and its Get and Send buttons come from
 * ProgrammingPage, and the buttons are kept under the page's own names.
 */
#include "pages/programming/UfrmCallback.h"

#include "base/strings/Strings.h"

namespace zarvo::pages {

TfrmCallback::TfrmCallback(QWidget* parent)
    : ProgrammingPage(QStringLiteral("frmCallback"), QStringLiteral("pnlCallbackTitle"),
                      str::pnlCallbackTitle, QStringLiteral("btnGetCallback"),
                      QStringLiteral("btnSendCallback"), parent),
      btnGetCallback(GetButton()), btnSendCallback(SendButton()) {}

} // namespace zarvo::pages
