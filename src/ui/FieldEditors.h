#pragma once
// The small editor behaviours the programming pages share. Each one attaches
// to a QLineEdit (it becomes the editor's child and lives as long as it does):
//
//   auto entry = std::make_shared<ui::EntryText>();        // one per page
//   new ui::PortEditor(edtIPPort1);                          // digits, at most 65535
//   new ui::ClipboardGuard(edtIPPort1);                      // Ctrl+V only of a number
//   new ui::PhoneKeyFilter(edtIP1PhoneNo1);                  // digits, comma, backspace
//   new ui::FixedLengthCodeEditor(edtAccessCode, entry, {4, caption, text, restore});
//   edt->setValidator(new ui::Cp1253Validator(edt));          // what is sent is what is seen

#include <QObject>
#include <QString>
#include <QValidator>

#include <functional>
#include <memory>

class QLineEdit;

namespace zarvo::ui {

// The text a validated editor held when it last received the focus: what a
// rejected input is restored to. One per page, shared by its validated editors.
struct EntryText {
    QString text;
};

// Refuses any text with a character that code page 1253 cannot carry, typed
// or pasted, so the device gets exactly what the editor shows; given a length,
// also a typed or pasted text longer than it. Unlike QLineEdit's own limit this
// never cuts a text the program sets: a device slot may hold one character
// more than the editor lets the user type, and a Get must show it whole.
class Cp1253Validator : public QValidator {
    Q_OBJECT
public:
    explicit Cp1253Validator(QObject* parent = nullptr, int maxLength = 0);
    State validate(QString& input, int& pos) const override;

private:
    int maxLength_;
};

// Port editor: digits only, at most 65535 and 5 characters; a keystroke or a
// paste that would make anything else is refused, with the hint beside the field
// (ui/FieldChecks.h), so a port is never changed behind the installer's back.
class PortEditor : public QObject {
    Q_OBJECT
public:
    explicit PortEditor(QLineEdit* edit);
};

// Clipboard guard, for key presses with Ctrl held: Ctrl+C copies; Ctrl+V goes
// through only when the clipboard's text converts as a whole to an integer (or
// holds no text, which pastes nothing); every other Ctrl+letter (cut, undo,
// select all...) and Ctrl+Backspace is swallowed. Ctrl with a navigation key passes.
class ClipboardGuard : public QObject {
    Q_OBJECT
public:
    explicit ClipboardGuard(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Phone-number key filter: of the typed characters only digits, the comma and
// backspace pass; a dropped one shows the field's tool tip (its hint).
class PhoneKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit PhoneKeyFilter(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Fixed-length code editor: only digits and backspace may be typed (a dropped key
// shows the field's tool tip); focus entry
// takes EntryText; leaving with other than `length` characters restores
// EntryText through `restore` (the page writes it into the card), handles
// pending events, shows the error box and puts the focus back. Leaving with
// exactly `length` characters says nothing. A focus loss to another window
// (a box, a menu) is no leaving.
class FixedLengthCodeEditor : public QObject {
    Q_OBJECT
public:
    struct Rule {
        int length = 4;
        QString caption; // of the error box
        QString text;
        std::function<void(const QString&)> restore; // writes the entry text into the card
    };
    FixedLengthCodeEditor(QLineEdit* edit, std::shared_ptr<EntryText> entry, Rule rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Reject();
    QLineEdit* edit_;
    std::shared_ptr<EntryText> entry_;
    Rule rule_;
};

// Whether a typed character is a decimal digit 0-9.
inline bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace zarvo::ui
