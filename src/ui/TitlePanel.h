#pragma once

#include <QFont>
#include <QFrame>
#include <QString>

namespace zarvo::ui {

// A page's heading: white bold caption on a dark gradient, lowered border.
class TitlePanel : public QFrame {
    Q_OBJECT
public:
    explicit TitlePanel(const QString& name, QWidget* parent = nullptr);
    void SetCaption(const QString& caption);
    QString Caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    QFont font_;
};

} // namespace zarvo::ui
