#pragma once

#include <QPixmap>
#include <QTimer>
#include <QVector>
#include <QWidget>

namespace zarvo::monitoring {

// A picture from an image list with an optional caption beside it; it may
// blink its caption and has its own picture for the disabled state.
class StatusGlyph : public QWidget {
    Q_OBJECT
public:
    StatusGlyph(const QString& name, QVector<QPixmap> images, QWidget* parent);

    void SetImageIndex(int index);
    int ImageIndex() const { return index_; }
    // The image shown while disabled; by default the enabled one greyed.
    void SetDisabledIndex(int index) { disabledIndex_ = index; }
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }
    void SetBlinking(bool on);
    bool Blinking() const { return blink_.isActive(); }
    void SetBold(bool bold);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QVector<QPixmap> images_;
    int index_ = 0;
    int disabledIndex_ = -1;
    QString caption_;
    QTimer blink_;
    bool lit_ = false;
};

} // namespace zarvo::monitoring
