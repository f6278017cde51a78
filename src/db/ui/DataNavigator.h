#pragma once

#include <QFrame>

#include <array>

class QToolButton;

namespace zarvo::db {

// The card's record navigator. It only reports which button was pressed; the
// page decides what the button does, so no delete happens without its question.
class DataNavigator : public QFrame {
    Q_OBJECT
public:
    enum Button { First, Prior, Next, Last, Insert, Delete };
    static constexpr int kButtonCount = 6;

    explicit DataNavigator(QWidget* parent = nullptr);

    QToolButton* ButtonOf(Button button) const { return buttons_[button]; }
    // Enables the buttons that make sense for `row` (from 0, -1 for none) of `count`.
    void SetPosition(int row, int count);
    // While a long operation runs the whole navigator is off; calls may nest.
    void SetBusy(bool busy);
    // A card file that may not be written: Insert and Delete stay off.
    void SetReadOnly(bool readOnly);
    // The login's role may not delete: Delete stays off and says why; empty lifts it.
    void SetDeleteRefusal(const QString& reason);

signals:
    void Clicked(DataNavigator::Button button);

private:
    QToolButton* AddButton(Button button, const QString& name, const QString& icon,
                           const QString& caption);
    void Refresh();

    std::array<QToolButton*, kButtonCount> buttons_{};
    int row_ = -1;
    int count_ = 0;
    int busy_ = 0;
    bool readOnly_ = false;
    QString deleteRefusal_;
};

} // namespace zarvo::db
