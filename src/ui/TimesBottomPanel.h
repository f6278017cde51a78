#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zarvo::ui {

// A page's bottom bar: the reply time-out and send-attempts spinners (hidden in
// normal use) on the left, the page's device buttons on the right.
class TimesBottomPanel : public QFrame {
    Q_OBJECT
public:
    explicit TimesBottomPanel(QWidget* parent,
                              const QString& name = QStringLiteral("pnlTimesBottom"));

    QLabel* lblTimeOut;
    QSpinBox* spnTimeOut;
    QLabel* lblReTrials;
    QSpinBox* spnRetrials;

    // A 100-pixel button anchored right, placed right of those added before.
    QPushButton* AddButton(const QString& name, const QString& caption);
    // A hidden spinner with its label, on the left after the standard pair.
    QSpinBox* AddHiddenSpinner(const QString& spinName, const QString& labelName,
                               const QString& caption, QLabel** label);
    // Any other control, on the left before the spinners.
    void AddLeft(QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* left_;
    QHBoxLayout* right_;
};

// A spinner of the settings range 0..100.
QSpinBox* MakeSettingsSpinner(QWidget* parent, const QString& name);

} // namespace zarvo::ui
