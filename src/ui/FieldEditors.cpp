/*
 * Implements the shared editor behaviours, each a QObject parented to the QLineEdit it serves: a
 * code-page validator, a port setup and three event filters. A filter returns true to swallow a
 * key press and false to let the editor handle it; TypesCharacter lets only presses that carry a
 * printable character reach the refusal checks. FixedLengthCodeEditor also watches the focus.
 * Entering stores the text in the page's shared EntryText, and leaving with the wrong length
 * queues Reject, which restores that text, shows the error box and takes the focus back.
 */
#include "ui/FieldEditors.h"

#include "base/CodePage1253.h"
#include "base/MessageService.h"
#include "base/strings/Strings.h"
#include "ui/FieldChecks.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>

namespace zarvo::ui {

namespace {

// A key press that carries a printable character (not a control code).
bool TypesCharacter(const QKeyEvent* key, QChar* c) {
    // A key with no text (an arrow) or with a control code as its text (Backspace 0x08, Enter
    // 0x0D, DEL 0x7F) returns false, so the callers let it through to the editor.
    const QString text = key->text();
    if (text.isEmpty() || text.at(0).unicode() < 0x20 || text.at(0).unicode() == 0x7F) {
        return false;
    }
    *c = text.at(0);
    return true;
}
} // namespace

Cp1253Validator::Cp1253Validator(QObject* parent, int maxLength)
    : QValidator(parent), maxLength_(maxLength) {}

QValidator::State Cp1253Validator::validate(QString& input, int&) const {
    // A length of 0 or below means no limit, and the count is in UTF-16 units. There is no
    // Intermediate state: with maxLength 3, a fourth character gives Invalid and the editor keeps
    // its three.
    const bool fits = maxLength_ <= 0 || input.size() <= maxLength_;
    return fits && FitsCp1253(input) ? Acceptable : Invalid;
}

PortEditor::PortEditor(QLineEdit* edit) : QObject(edit) {
    // The validator keeps it to five digits: a longer paste is refused whole, where
    // the editor's own limit would cut it.
    edit->setValidator(new PortValidator(edit));
    ExplainRefusals(edit, str::hintPort);
}

ClipboardGuard::ClipboardGuard(QLineEdit* edit) : QObject(edit) {
    edit->installEventFilter(this);
}

bool ClipboardGuard::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!(key->modifiers() & Qt::ControlModifier)) {
        return false;
    }
    switch (key->key()) {
    case Qt::Key_C:
        return false;
    case Qt::Key_V: {
        const QMimeData* data = QApplication::clipboard()->mimeData();
        if (!data || !data->hasText()) {
            return false;
        }
        bool ok = false;
        // The paste is swallowed when the whole text does not convert, e.g. "12a" or "3.5"; "8080"
        // pastes.
        data->text().toInt(&ok);
        return !ok;
    }
    case Qt::Key_Backspace:
        return true;
    default:
        return key->key() >= Qt::Key_A && key->key() <= Qt::Key_Z;
    }
}

PhoneKeyFilter::PhoneKeyFilter(QLineEdit* edit) : QObject(edit) {
    edit->installEventFilter(this);
}

bool PhoneKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    QChar c;
    if (!TypesCharacter(static_cast<QKeyEvent*>(event), &c) || IsAsciiDigit(c) ||
        c == QLatin1Char(',')) {
        return false;
    }
    ShowRefusal(static_cast<QWidget*>(watched));
    return true;
}

FixedLengthCodeEditor::FixedLengthCodeEditor(QLineEdit* edit, std::shared_ptr<EntryText> entry,
                                             Rule rule)
    : QObject(edit), edit_(edit), entry_(std::move(entry)), rule_(std::move(rule)) {
    edit_->installEventFilter(this);
}

bool FixedLengthCodeEditor::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        QChar c;
        if (TypesCharacter(static_cast<QKeyEvent*>(event), &c) && !IsAsciiDigit(c)) {
            ShowRefusal(edit_);
            return true;
        }
        return false;
    }
    case QEvent::FocusIn:
        // Every editor sharing the page's EntryText overwrites it on entry, so it holds the text
        // of the editor entered last.
        entry_->text = edit_->text();
        return false;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // With length 4, leaving with "12" queues Reject, while leaving with "1234" does nothing.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            edit_->text().size() != rule_.length) {
            // After the focus change has finished, as the data-aware editor has posted.
            QMetaObject::invokeMethod(this, &FixedLengthCodeEditor::Reject, Qt::QueuedConnection);
        }
        return false;
    }
    default:
        return false;
    }
}

void FixedLengthCodeEditor::Reject() {
    const QString restored = entry_->text;
    if (rule_.restore) {
        rule_.restore(restored);
    }
    edit_->setText(restored);
    // Lets pending events run after the restore and before the modal error box opens.
    QCoreApplication::processEvents();
    ShowError(rule_.caption, rule_.text, edit_->window());
    edit_->setFocus(Qt::OtherFocusReason);
}

} // namespace zarvo::ui
