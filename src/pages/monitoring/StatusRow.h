#pragma once

#include <QFrame>

class QLabel;

namespace zarvo::monitoring {

// One row of the status page: a bold caption on the left and a value panel
// kept centred in the row.
class StatusRow : public QFrame {
    Q_OBJECT
public:
    StatusRow(const QString& rowName, const QString& captionName, const QString& valueName,
              QWidget* parent);

    QLabel* Caption() const { return caption_; }
    QFrame* ValuePanel() const { return value_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* caption_;
    QFrame* value_;
};

} // namespace zarvo::monitoring
