/*
 * Pure checks decide which key presses and texts the GPRS port and phone fields accept, and two
 * event filters apply them to a line edit, where returning true swallows the press.
 * ApplyPortChange works on the text after an edit and takes the last accepted text from its
 * caller, which must keep the returned `remembered` for the next call. The phone filter also turns
 * Enter into a call of its `connect` function.
 */
#include "link/ui/EntryFilters.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>

namespace zarvo::link {

namespace {
// Only ASCII 0 to 9 count, so digits of other scripts fail; empty text passes.
bool AllDigits(const QString& text) {
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

bool IsDigitKey(int key) {
    return key >= Qt::Key_0 && key <= Qt::Key_9;
}
} // namespace

// Parsed as a base-10 int: a sign such as "-5" passes, while empty text or a value beyond int
// range fails.
bool IsIntegerText(const QString& text) {
    bool ok = false;
    text.toInt(&ok, 10);
    return ok;
}

// Traced: "" gives {"", remembered}, so the field may be cleared while the old value is kept;
// "80a" gives {remembered, remembered}; "70000" gives {"65535", "65535"}; "8080" gives {"8080",
// remembered}.
PortChange ApplyPortChange(const QString& text, const QString& remembered) {
    if (text.isEmpty()) {
        return {text, remembered};
    }
    if (!AllDigits(text)) {
        return {remembered, remembered};
    }
    if (text.toLongLong() > kMaxTcpPort) {
        const QString top = QString::number(kMaxTcpPort);
        return {top, top};
    }
    return {text, remembered};
}

bool PortKeyAllowed(const QKeyEvent& key, const std::function<QString()>& clipboard) {
    const int k = key.key();
    // With Ctrl held, only copy and an integer paste get through; other shortcuts such as Ctrl+A
    // or Ctrl+X are refused.
    if (key.modifiers() & Qt::ControlModifier) {
        if (k == Qt::Key_C) {
            return true;
        }
        return k == Qt::Key_V && clipboard && IsIntegerText(clipboard());
    }
    // Tab keeps moving the focus: the field must not trap keyboard users.
    if (k == Qt::Key_Tab || k == Qt::Key_Backtab) {
        return true;
    }
    // Without Ctrl, arrows, Delete and letters are all refused; Shift with a digit key reports a
    // symbol key, so it is refused too.
    return k == Qt::Key_Backspace || IsDigitKey(k);
}

PhoneKey ClassifyPhoneKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return PhoneKey::Connect;
    }
    const QString text = key.text();
    // Keys without a character (arrows, Delete, Home) edit or move as usual.
    if (text.isEmpty() || key.key() == Qt::Key_Backspace) {
        return PhoneKey::Accept;
    }
    // Text of more than one character, such as input-method text, is dropped along with letters,
    // '+' and blanks.
    if (text.size() == 1 && (text == QLatin1String(",") || AllDigits(text))) {
        return PhoneKey::Accept;
    }
    return PhoneKey::Drop;
}

bool PortKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    // The clipboard is read through this lambda only when PortKeyAllowed sees Ctrl+V.
    if (event->type() == QEvent::KeyPress && !PortKeyAllowed(*static_cast<QKeyEvent*>(event), [] {
            return QGuiApplication::clipboard()->text();
        })) {
        return true;
    }
    return QObject::eventFilter(watched, event);
}

PhoneKeyFilter::PhoneKeyFilter(std::function<void()> connect, QObject* parent)
    : QObject(parent), connect_(std::move(connect)) {}

bool PhoneKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        switch (ClassifyPhoneKey(*static_cast<QKeyEvent*>(event))) {
        case PhoneKey::Accept:
            break;
        case PhoneKey::Drop:
            return true;
        case PhoneKey::Connect:
            // The Enter press is consumed even without a `connect`, so the field itself never sees
            // it.
            if (connect_) {
                connect_();
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zarvo::link
