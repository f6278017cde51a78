/*
 * Builds a phones page frame: its title and its Get and Send buttons come from ProgrammingPage,
 * kept under page names.
 */
#include "pages/programming/UfrmPhones.h"

#include "base/strings/Strings.h"

namespace zarvo::pages {

TfrmPhones::TfrmPhones(QWidget* parent)
    : ProgrammingPage(QStringLiteral("frmPhones"), QStringLiteral("pnlPhonesTitle"),
                      str::pnlPhonesTitle, QStringLiteral("btnGetPhones"),
                      QStringLiteral("btnSendPhones"), parent),
      btnGetPhones(GetButton()), btnSendPhones(SendButton()) {}

} // namespace zarvo::pages
