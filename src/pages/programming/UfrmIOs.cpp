/*
 * Builds the inputs/outputs page frame: title and buttons through ProgrammingPage, kept under page
 * names.
 */
#include "pages/programming/UfrmIOs.h"

#include "base/strings/Strings.h"

namespace zarvo::pages {

TfrmIOs::TfrmIOs(QWidget* parent)
    : ProgrammingPage(QStringLiteral("frmIOs"), QStringLiteral("pnlIOsTitle"), str::pnlIOsTitle,
                      QStringLiteral("btnGetIOs"), QStringLiteral("btnSendIOs"), parent),
      btnGetIOs(GetButton()), btnSendIOs(SendButton()) {}

} // namespace zarvo::pages
