/*
 * Keeps a line edit to hexadecimal key text in upper case. The event filter screens each key
 * press, and Changed screens each user edit. FocusIn takes a snapshot of the text into the shared
 * entry. When focus leaves with a text of the wrong length, a queued Reject puts the snapshot
 * back, passes it to the restore callback and shows an error.
 */
#include "pages/programming/KeyEditor.h"

#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "device/GprsCodec.h"
#include "ui/FieldChecks.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace zarvo::programming {

namespace {
bool IsHexDigit(QChar c) {
    return ui::IsAsciiDigit(c) || (c >= QLatin1Char('A') && c <= QLatin1Char('F')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}
} // namespace

bool IsHexText(const QString& text) {
    return std::all_of(text.begin(), text.end(), IsHexDigit);
}

// The QObject parent is the edit, so the editor is destroyed with it. textEdited fires only on
// user edits, not on setText, so the setText calls in Changed and Reject do not call Changed
// again.
KeyEditor::KeyEditor(QLineEdit* edit, std::shared_ptr<ui::EntryText> entry,
                     std::function<void(const QString&)> restore)
    : QObject(edit), edit_(edit), entry_(std::move(entry)), restore_(std::move(restore)) {
    edit_->setMaxLength(device::kKeyDigits);
    ui::ExplainRefusals(edit_, str::hintEncryptionKey);
    edit_->installEventFilter(this);
    connect(edit_, &QLineEdit::textEdited, this, &KeyEditor::Changed);
}

// Returns true to swallow the key. A lower-case hex digit is inserted in upper case and then
// swallowed, so the lower-case character is not also inserted. An upper-case digit or letter
// passes on to the QLineEdit.
bool KeyEditor::KeyPress(QKeyEvent* key) {
    if (key->modifiers() & Qt::ControlModifier) {
        // Copy and paste pass; a pasted text that is not hex is undone by Changed.
        return key->key() != Qt::Key_C && key->key() != Qt::Key_V && key->key() >= Qt::Key_Space &&
               key->key() <= Qt::Key_AsciiTilde;
    }
    const QString text = key->text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) {
        return false; // Backspace, arrows, Delete: no character typed
    }
    if (text.size() == 1 && IsHexDigit(text.at(0))) {
        if (text.at(0).isLower()) {
            edit_->insert(text.toUpper());
            return true;
        }
        return false;
    }
    ui::ShowRefusal(edit_);
    return true;
}

bool KeyEditor::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        return KeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::FocusIn:
        // This snapshot is the text that Changed and Reject go back to.
        entry_->text = edit_->text();
        return false;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup does not reject, so switching windows or
        // opening a context menu keeps a half-typed key.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            edit_->text().size() != device::kKeyDigits) {
            // Queued so the rejection runs after the focus change has finished. Reject checks the
            // length again, because the text may have changed in between.
            QMetaObject::invokeMethod(this, &KeyEditor::Reject, Qt::QueuedConnection);
        }
        return false;
    }
    default:
        return false;
    }
}

void KeyEditor::Changed(const QString& text) {
    // A paste of "12G4" holds a non-hex character, so the whole text goes back to the snapshot. A
    // paste of "ab" is only raised to "AB".
    if (!text.isEmpty() && !IsHexText(text)) {
        edit_->setText(entry_->text);
        ui::ShowRefusal(edit_);
    } else if (text != text.toUpper()) {
        // setText moves the cursor to the end, so the cursor position is saved and put back.
        const int cursor = edit_->cursorPosition();
        edit_->setText(text.toUpper());
        edit_->setCursorPosition(cursor);
    }
}

void KeyEditor::Reject() {
    if (edit_->text().size() == device::kKeyDigits) {
        return;
    }
    // Taken before the restore, to choose between the empty-text and wrong-length messages.
    const bool wasEmpty = edit_->text().isEmpty();
    const QString restored = entry_->text;
    if (restore_) {
        restore_(restored);
    }
    edit_->setText(restored);
    // Pending events are handled before the error message is shown.
    QCoreApplication::processEvents();
    ShowError(str::KeyErrorCaption, wasEmpty ? str::KeyEmptyText : str::KeyLengthText,
              edit_->window());
    edit_->setFocus(Qt::OtherFocusReason);
}

} // namespace zarvo::programming
