#pragma once
// What a field may hold, checked where it is typed: each validator refuses a
// keystroke or a paste that would give the device a text it cannot take, and
// ExplainRefusals says what the field takes (its tool tip, and at once beside
// the field when something is refused), so nothing is dropped or changed without
// a word. Texts the program sets (a Get, the card) are never checked or cut.
//
//   edit->setValidator(new ui::PortValidator(edit));
//   ui::ExplainRefusals(edit, str::hintPort);
//   new ui::IncompleteInputGuard(edit, caption);   // an unfinished address on leaving

#include <QObject>
#include <QString>
#include <QValidator>

class QAbstractSpinBox;
class QLineEdit;

namespace zarvo::ui {

// A telephone number as the device dials it: digits and "," (a pause); with
// `leadingPlus` also "+" as the first character; with `spacing` also blanks and
// "-", "/", "(", ")", "." between them (a number people read, not one the device
// dials). At most `maxLength` characters when above 0.
class PhoneValidator : public QValidator {
    Q_OBJECT
public:
    struct Form {
        bool leadingPlus = false;
        bool spacing = false;
        bool pause = true;
    };
    PhoneValidator(Form form, int maxLength, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    Form form_;
    int maxLength_;
};

// A TCP port: empty, or decimal digits (at most five) worth 0 to 65535. A text
// above 65535 is refused, never replaced by 65535.
class PortValidator : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;
};

// A station's address: empty, an IPv4 address of four numbers 0 to 255, or a host
// name of Latin letters, digits, "-" and "." (no empty label, none starting with
// "-"). An address still being typed ("192.168.", "host-") is Intermediate.
class AddressValidator : public QValidator {
    Q_OBJECT
public:
    AddressValidator(int maxLength, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    int maxLength_;
};

// Printable ASCII only (blank to "~"); with `allowed` set, only Latin letters,
// digits and the characters of `allowed`. For what the mobile network reads (APN,
// user name, password), which carries no Greek.
class AsciiValidator : public QValidator {
    Q_OBJECT
public:
    AsciiValidator(int maxLength, QString allowed, QObject* parent);
    State validate(QString& input, int& pos) const override;

private:
    int maxLength_;
    QString allowed_;
};

// Shows the field's tool tip (its hint) beside it at once: for a key filter that
// drops a key. Nothing when the field has no tool tip.
void ShowRefusal(QWidget* field);

// The hint of a field: its tool tip and accessible description, shown beside the
// field at once whenever a keystroke or a paste is refused (a validator, the
// length).
void ExplainRefusals(QLineEdit* edit, const QString& hint);
// The same for a spinner, with its range as the hint ("Αριθμός από 0 έως 255.").
void ExplainRefusals(QAbstractSpinBox* spin);

// Leaving an editor whose text its validator finds unfinished (an address
// "192.168.1") puts back the text it held on entry, tells so in an error box
// captioned `caption` with the editor's hint, and returns the focus to it. The
// card never held the unfinished text: the data mapper commits only acceptable
// input. A focus loss to another window (a box, a menu) is no leaving.
class IncompleteInputGuard : public QObject {
    Q_OBJECT
public:
    IncompleteInputGuard(QLineEdit* edit, QString caption);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Reject();
    QLineEdit* edit_;
    QString caption_;
    QString entry_;
};

} // namespace zarvo::ui
