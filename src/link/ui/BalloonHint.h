#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;
class QPropertyAnimation;

namespace zarvo::link {

enum class BalloonIcon { Information, Warning, Error };

// A hint that points at a control, fades in and goes away by itself.
class BalloonHint : public QFrame {
    Q_OBJECT
public:
    explicit BalloonHint(QWidget* parent = nullptr);

    // animationMs is the fade-in time; preferredWidth caps the width before the
    // text wraps.
    void ShowBalloon(QWidget* anchor, BalloonIcon icon, const QString& title, const QString& text,
                     int animationMs, int displayMs, int preferredWidth);

    QString Title() const;
    QString Text() const;
    BalloonIcon Icon() const { return icon_; }
    int DisplayMs() const { return hide_.interval(); }

private:
    void PlaceAbove(QWidget* anchor);

    QLabel* icon_label_;
    QLabel* title_;
    QLabel* text_;
    BalloonIcon icon_ = BalloonIcon::Information;
    QTimer hide_;
    QPropertyAnimation* fade_;
};

} // namespace zarvo::link
