#pragma once

#include <QTimer>
#include <QWidget>

namespace zarvo {

// Progress with its percentage written across it, and a continuous mode in
// which a block sweeps back and forth while the end is unknown.
class ProgressBar : public QWidget {
    Q_OBJECT
public:
    explicit ProgressBar(QWidget* parent = nullptr);

    void SetPosition(int position);
    int Position() const { return position_; }
    void SetContinuous(bool on);
    bool Continuous() const { return timer_.isActive(); }

    QSize sizeHint() const override { return {248, 23}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Step();

    int position_ = 0;
    int block_ = 0; // left of the moving block, in hundredths of the width
    int direction_ = 1;
    QTimer timer_;
};

} // namespace zarvo
