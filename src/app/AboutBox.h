#pragma once

#include <QColor>
#include <QDialog>

#include <vector>

class QLabel;

namespace zarvo {

struct GradientBand {
    int fromRow; // first row, inclusive
    int toRow;   // last row, exclusive
    QColor color;
};

// The about box header's bands: two halves of 16 bands each.
std::vector<GradientBand> AboutHeaderBands(int top, int height);

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

    QLabel* lblVersionCaption;
    QLabel* lblVersion;
    QLabel* lblDateCaption;
    QLabel* lblDate;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void AlignValues();
};

} // namespace zarvo
