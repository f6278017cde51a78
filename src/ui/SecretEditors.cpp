/*
 * Applies the hidden-fields switch and the secure-data right to each line edit among the page's
 * secret editors, and skips editors of any other kind.
 */
#include "ui/SecretEditors.h"

#include "base/strings/RoleStrings.h"
#include "ui/PageFrame.h"

#include <QLineEdit>

namespace zarvo::ui {

void ShowSecretEditors(const PageFrame& page, bool shown, bool secureDataAllowed) {
    for (QWidget* editor : page.SecretEditors()) {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit) {
            continue;
        }
        // Clear text needs both the switch and the right; either one off gives the mask.
        edit->setEchoMode(shown && secureDataAllowed ? QLineEdit::Normal : QLineEdit::Password);
        edit->setReadOnly(!secureDataAllowed);
        edit->setToolTip(secureDataAllowed ? QString() : QString(str::SecureDataMasked));
    }
}

} // namespace zarvo::ui
