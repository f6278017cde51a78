#pragma once

#include <QProgressBar>
#include <QTimer>

namespace zarvo {

// Progress with its percentage written across it, and a continuous mode in
// which a block sweeps back and forth while the end is unknown. Painted here;
// QProgressBar keeps the value, so assistive tools read and hear it.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void SetPosition(int position);
    int Position() const { return value(); }
    void SetContinuous(bool on);
    bool Continuous() const { return timer_.isActive(); }

    QSize sizeHint() const override { return {248, 23}; }
    // A plain widget's: QProgressBar's would make the navigation panel's width a minimum.
    QSize minimumSizeHint() const override {
        return QWidget::minimumSizeHint(); // NOLINT(bugprone-parent-virtual-call)
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Step();

    int block_ = 0; // left of the moving block, in hundredths of the width
    int direction_ = 1;
    QTimer timer_;
};

} // namespace zarvo
