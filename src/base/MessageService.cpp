/*
 * Holds the one installed MessageService in a file-local pointer and builds the conventional boxes
 * on it. SetMessageService must run before any box is shown, because Messages asserts when none is
 * installed.
 */
#include "base/MessageService.h"

#include "base/strings/Strings.h"

#include <cassert>

namespace zarvo {

namespace {
MessageService* g_service = nullptr;
}

MessageService& Messages() {
    assert(g_service && "no message service installed");
    return *g_service;
}

void SetMessageService(MessageService* service) {
    g_service = service;
}

void ShowError(const QString& caption, const QString& text, QWidget* owner) {
    // An error box has only an OK button and no details.
    Messages().Show({caption, text, BoxIcon::Error, BoxButtons::Ok, owner, false, QString()});
}

void ShowInformation(const QString& text, QWidget* owner) {
    Messages().Show(
        {str::Information, text, BoxIcon::Information, BoxButtons::Ok, owner, false, QString()});
}

BoxAnswer AskQuestion(const QString& caption, const QString& text, BoxButtons buttons,
                      QWidget* owner, std::optional<BoxAnswer> defaultAnswer) {
    // Every question uses the warning icon, whatever the buttons.
    return Messages().Show(
        {caption, text, BoxIcon::Warning, buttons, owner, false, QString(), defaultAnswer});
}

} // namespace zarvo
