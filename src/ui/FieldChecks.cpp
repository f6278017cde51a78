/*
 * Input checks for the card's fields: validators for phone numbers, ports, IPv4 addresses or host
 * names, and printable ASCII, plus helpers that show a field's hint when it refuses input. A
 * validator refuses a keystroke outright when the text can never fit; only the address check
 * returns Intermediate, for an address still being typed. IncompleteInputGuard watches one line
 * edit's focus. When focus leaves with unacceptable text, it restores the text the edit held on
 * entry and shows an error.
 */
#include "ui/FieldChecks.h"

#include "base/MessageService.h"
#include "base/strings/Strings.h"

#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolTip>

#include <algorithm>

namespace zarvo::ui {

namespace {

constexpr int kPortMax = 65535;
constexpr int kPortDigits = 5;
constexpr int kIpv4Parts = 4;
constexpr int kIpv4PartMax = 255;
constexpr int kIpv4PartDigits = 3;
constexpr int kLabelMax = 63;

bool IsDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool IsLatinLetter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// A limit of zero or less means no limit.
bool TooLong(const QString& input, int maxLength) {
    return maxLength > 0 && input.size() > maxLength;
}

bool IsPhoneSpacing(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('-') || c == QLatin1Char('/') ||
           c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('.');
}

// Dotted numbers: an IPv4 address, whole or still being typed.
QValidator::State Ipv4State(const QString& input) {
    const QStringList parts = input.split(QLatin1Char('.'));
    if (parts.size() > kIpv4Parts) {
        return QValidator::Invalid;
    }
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty()) {
            // Only the part being typed may be empty ("192.168.").
            if (i != parts.size() - 1) {
                return QValidator::Invalid;
            }
            continue;
        }
        if (part.size() > kIpv4PartDigits || part.toInt() > kIpv4PartMax) {
            return QValidator::Invalid;
        }
    }
    // Four parts with a non-empty last part are complete; fewer parts, or a trailing dot, count as
    // still being typed.
    return parts.size() == kIpv4Parts && !parts.last().isEmpty() ? QValidator::Acceptable
                                                                 : QValidator::Intermediate;
}

QValidator::State HostNameState(const QString& input) {
    // Labels follow host name rules as typed: at most 63 characters, never starting with a hyphen,
    // and ending with one only while it is the last label; "ab-" is Intermediate, "ab-.c" Invalid.
    const QStringList labels = input.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QString& label = labels[i];
        const bool last = i == labels.size() - 1;
        if (label.isEmpty()) {
            if (!last) {
                return QValidator::Invalid; // "..", or a leading "."
            }
            continue;
        }
        if (label.size() > kLabelMax || label.front() == QLatin1Char('-') ||
            (!last && label.back() == QLatin1Char('-'))) {
            return QValidator::Invalid;
        }
    }
    const QString& end = labels.last();
    return end.isEmpty() || end.back() == QLatin1Char('-') ? QValidator::Intermediate
                                                           : QValidator::Acceptable;
}

// Puts the hint beside the editor, as its tool tip would show it.
void ShowHint(QWidget* field, const QString& hint) {
    QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), hint, field);
}

} // namespace

PhoneValidator::PhoneValidator(Form form, int maxLength, QObject* parent)
    : QValidator(parent), form_(form), maxLength_(maxLength) {}

// Never Intermediate, so an empty number is Acceptable. Digits always pass; a comma only with
// pause, a plus only as the first character with leadingPlus, and separators only with spacing.
// With leadingPlus and spacing, "+49 30" passes and "1+2" does not.
QValidator::State PhoneValidator::validate(QString& input, int&) const {
    if (TooLong(input, maxLength_)) {
        return Invalid;
    }
    for (qsizetype i = 0; i < input.size(); ++i) {
        const QChar c = input[i];
        const bool ok = IsDigit(c) || (form_.pause && c == QLatin1Char(',')) ||
                        (form_.leadingPlus && i == 0 && c == QLatin1Char('+')) ||
                        (form_.spacing && IsPhoneSpacing(c));
        if (!ok) {
            return Invalid;
        }
    }
    return Acceptable;
}

QValidator::State PortValidator::validate(QString& input, int&) const {
    if (input.isEmpty()) {
        return Acceptable;
    }
    // Digits are checked first, so toInt always parses; "65536" passes the length check and fails
    // on its value, while "123456" fails on length.
    if (input.size() > kPortDigits || !std::all_of(input.begin(), input.end(), IsDigit)) {
        return Invalid;
    }
    return input.toInt() <= kPortMax ? Acceptable : Invalid;
}

AddressValidator::AddressValidator(int maxLength, QObject* parent)
    : QValidator(parent), maxLength_(maxLength) {}

QValidator::State AddressValidator::validate(QString& input, int&) const {
    if (input.isEmpty()) {
        return Acceptable;
    }
    if (TooLong(input, maxLength_)) {
        return Invalid;
    }
    bool numeric = true;
    for (const QChar c : input) {
        if (!IsDigit(c) && !IsLatinLetter(c) && c != QLatin1Char('.') && c != QLatin1Char('-')) {
            return Invalid;
        }
        numeric = numeric && (IsDigit(c) || c == QLatin1Char('.'));
    }
    return numeric ? Ipv4State(input) : HostNameState(input);
}

AsciiValidator::AsciiValidator(int maxLength, QString allowed, QObject* parent)
    : QValidator(parent), maxLength_(maxLength), allowed_(std::move(allowed)) {}

QValidator::State AsciiValidator::validate(QString& input, int&) const {
    if (TooLong(input, maxLength_)) {
        return Invalid;
    }
    for (const QChar c : input) {
        // With no allowed list, any printable ASCII from space to tilde passes; with one, only
        // letters, digits and the listed characters pass, so a space must be listed to be
        // accepted.
        const bool ok = allowed_.isEmpty() ? c >= QLatin1Char(' ') && c <= QLatin1Char('~')
                                           : IsDigit(c) || IsLatinLetter(c) || allowed_.contains(c);
        if (!ok) {
            return Invalid;
        }
    }
    return Acceptable;
}

void ShowRefusal(QWidget* field) {
    if (!field->toolTip().isEmpty()) {
        ShowHint(field, field->toolTip());
    }
}

void ExplainRefusals(QLineEdit* edit, const QString& hint) {
    edit->setToolTip(hint);
    edit->setAccessibleDescription(hint);
    // inputRejected fires when the validator refuses a keystroke; the edit is the context object,
    // so the connection ends with it.
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, hint] { ShowHint(edit, hint); });
}

void ExplainRefusals(QAbstractSpinBox* spin) {
    QString low;
    QString high;
    // Only a QSpinBox supplies its bounds; any other spin box gets the hint with empty limits.
    if (const auto* whole = qobject_cast<QSpinBox*>(spin)) {
        low = QString::number(whole->minimum());
        high = QString::number(whole->maximum());
    }
    const QString hint = str::hintNumberRange.arg(low, high);
    spin->setToolTip(hint);
    spin->setAccessibleDescription(hint);
    // The spinner's own line edit refuses what is out of range.
    if (auto* edit = spin->findChild<QLineEdit*>()) {
        QObject::connect(edit, &QLineEdit::inputRejected, spin,
                         [spin, hint] { ShowHint(spin, hint); });
    }
}

IncompleteInputGuard::IncompleteInputGuard(QLineEdit* edit, QString caption)
    : QObject(edit), edit_(edit), caption_(std::move(caption)) {
    edit_->installEventFilter(this);
}

bool IncompleteInputGuard::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        // The text on entering is what Reject restores.
        entry_ = edit_->text();
    } else if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Losing focus to window activation or to a popup is not checked.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
            !edit_->hasAcceptableInput()) {
            // After the focus change has finished, as the card's editors do.
            QMetaObject::invokeMethod(this, &IncompleteInputGuard::Reject, Qt::QueuedConnection);
        }
    }
    return false;
}

void IncompleteInputGuard::Reject() {
    // The call was queued, so the text may have become acceptable in the meantime.
    if (edit_->hasAcceptableInput()) {
        return;
    }
    const QString typed = edit_->text();
    edit_->setText(entry_);
    // Lets the restored text be processed before the error box is shown.
    QCoreApplication::processEvents();
    ShowError(caption_, str::IncompleteValue.arg(typed, entry_, edit_->toolTip()), edit_->window());
    // Focus goes back to the edit; the FocusIn this causes records the restored text as the new
    // entry.
    edit_->setFocus(Qt::OtherFocusReason);
}

} // namespace zarvo::ui
