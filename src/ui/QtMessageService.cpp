/*
 * Shows a BoxRequest as a modal QMessageBox and maps the answer back. Small switches translate the
 * icon, the button set and the answers between the program's enums and Qt's. NameButtons gives the
 * buttons the request's texts in a fixed order and makes the first button both default and escape.
 * A requested default answer then overrides that default.
 */
#include "ui/QtMessageService.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace zarvo::ui {

namespace {
QMessageBox::Icon IconOf(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Information:
        return QMessageBox::Information;
    case BoxIcon::Warning:
        return QMessageBox::Warning;
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::None:
        break;
    }
    // BoxIcon::None, or any value outside the cases, gives no icon.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case BoxButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case BoxButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case BoxButtons::Ok:
        break;
    }
    return QMessageBox::Ok;
}

QMessageBox::StandardButton ButtonOf(BoxAnswer answer) {
    switch (answer) {
    case BoxAnswer::Yes:
        return QMessageBox::Yes;
    case BoxAnswer::No:
        return QMessageBox::No;
    case BoxAnswer::Cancel:
        return QMessageBox::Cancel;
    case BoxAnswer::Ok:
        break;
    }
    return QMessageBox::Ok;
}

// Every result other than Yes, No or Cancel, Ok included, reads as Ok.
BoxAnswer AnswerOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return BoxAnswer::Yes;
    case QMessageBox::No:
        return BoxAnswer::No;
    case QMessageBox::Cancel:
        return BoxAnswer::Cancel;
    default:
        return BoxAnswer::Ok;
    }
}

QList<QMessageBox::StandardButton> OrderOf(BoxButtons buttons) {
    switch (buttons) {
    case BoxButtons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case BoxButtons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case BoxButtons::YesNoCancel:
        return {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel};
    case BoxButtons::Ok:
        break;
    }
    return {QMessageBox::Ok};
}

void NameButtons(QMessageBox& box, const BoxRequest& request) {
    const QList<QMessageBox::StandardButton> order = OrderOf(request.buttons);
    // Texts pair with buttons by position, and extras on either side are skipped: YesNoCancel with
    // two texts renames Yes and No and leaves Cancel's standard text.
    for (qsizetype i = 0; i < order.size() && i < request.buttonTexts.size(); ++i) {
        // button() finds each of these, because ButtonsOf built the box from the same set.
        box.button(order[i])->setText(request.buttonTexts[i]);
    }
    box.setDefaultButton(order.front());
    box.setEscapeButton(box.button(order.front()));
}
} // namespace

BoxAnswer QtMessageService::Show(const BoxRequest& request) {
    QMessageBox box(IconOf(request.icon), request.caption, request.text, ButtonsOf(request.buttons),
                    request.owner);
    box.setInformativeText(request.details);
    if (!request.buttonTexts.isEmpty()) {
        NameButtons(box, request);
    }
    // Applied after NameButtons, so it replaces the default chosen there; the escape button stays
    // the first one.
    if (request.defaultAnswer) {
        box.setDefaultButton(ButtonOf(*request.defaultAnswer));
    }
    if (request.onTop) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    return AnswerOf(box.exec());
}

} // namespace zarvo::ui
