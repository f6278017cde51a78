/*
 * Builds the main caption: program name, then the separator and link description when that is
 * non-empty, with the unsaved mark put first.
 */
#include "app/MainTitle.h"

#include "base/strings/Strings.h"

namespace zarvo {

QString MainWindowTitle(bool unsavedChanges, const QString& linkDescription) {
    QString title = str::MainCaption;
    if (!linkDescription.isEmpty()) {
        title += str::LinkPartsSeparator + linkDescription;
    }
    return unsavedChanges ? str::UnsavedMark + title : title;
}

} // namespace zarvo
