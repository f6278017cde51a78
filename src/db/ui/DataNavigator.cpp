/*
 * Builds a row of six tool buttons whose clicks are only re-emitted as Clicked with the button's
 * enum value, leaving the action to the receiver. The position (row_, count_), the nesting busy
 * counter, the read-only flag and the delete refusal are kept as separate state, and every setter
 * stores its part and then calls Refresh, which recomputes each button's enabled state from all of
 * them together.
 */
#include "db/ui/DataNavigator.h"

#include "base/strings/Strings.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QToolButton>

namespace zarvo::db {

DataNavigator::DataNavigator(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("dbvDataNavigator"));
    setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    // The order of these calls sets the left-to-right order on screen and fills buttons_; every
    // slot must be filled before Refresh below, because Refresh dereferences all six.
    row->addWidget(
        AddButton(First, QStringLiteral("nbFirst"), QStringLiteral("go-first"), str::navFirst));
    row->addWidget(
        AddButton(Prior, QStringLiteral("nbPrior"), QStringLiteral("go-previous"), str::navPrior));
    row->addWidget(
        AddButton(Next, QStringLiteral("nbNext"), QStringLiteral("go-next"), str::navNext));
    row->addWidget(
        AddButton(Last, QStringLiteral("nbLast"), QStringLiteral("go-last"), str::navLast));
    row->addWidget(
        AddButton(Insert, QStringLiteral("nbInsert"), QStringLiteral("list-add"), str::navInsert));
    row->addWidget(AddButton(Delete, QStringLiteral("nbDelete"), QStringLiteral("list-remove"),
                             str::navDelete));
    row->addStretch(1);
    Refresh();
}

QToolButton* DataNavigator::AddButton(Button button, const QString& name, const QString& icon,
                                      const QString& caption) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setIcon(QIcon::fromTheme(icon));
    b->setText(caption);
    b->setToolTip(caption);
    b->setAccessibleName(caption);
    // Without a themed icon the caption is shown, so the button never goes blank.
    b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    // The lambda captures the enum value, so one signal serves all six buttons.
    connect(b, &QToolButton::clicked, this, [this, button] { emit Clicked(button); });
    buttons_[button] = b;
    return b;
}

void DataNavigator::SetPosition(int row, int count) {
    row_ = row;
    count_ = count;
    Refresh();
}

void DataNavigator::SetBusy(bool busy) {
    // A counter rather than a flag: SetBusy(true) twice then SetBusy(false) once leaves busy_ at 1
    // and the navigator still off, so calls must come in matching pairs.
    busy_ += busy ? 1 : -1;
    Refresh();
}

void DataNavigator::SetReadOnly(bool readOnly) {
    readOnly_ = readOnly;
    Refresh();
}

void DataNavigator::SetDeleteRefusal(const QString& reason) {
    deleteRefusal_ = reason;
    // With no refusal the tooltip falls back to the plain caption; the status tip is cleared along
    // with it.
    const QString tip = reason.isEmpty() ? QString(str::navDelete) : reason;
    buttons_[Delete]->setToolTip(tip);
    buttons_[Delete]->setStatusTip(reason);
    Refresh();
}

void DataNavigator::Refresh() {
    const bool idle = busy_ <= 0;
    // With row_ 0 of count_ 3, First and Prior stay off (row_ > 0 fails) while Next and Last are
    // on (0 < 2); with row_ -1 or count_ 0, every move and Delete are off.
    const bool some = count_ > 0 && row_ >= 0;
    buttons_[First]->setEnabled(idle && some && row_ > 0);
    buttons_[Prior]->setEnabled(idle && some && row_ > 0);
    buttons_[Next]->setEnabled(idle && some && row_ < count_ - 1);
    buttons_[Last]->setEnabled(idle && some && row_ < count_ - 1);
    buttons_[Insert]->setEnabled(idle && !readOnly_);
    buttons_[Delete]->setEnabled(idle && some && !readOnly_ && deleteRefusal_.isEmpty());
}

} // namespace zarvo::db
