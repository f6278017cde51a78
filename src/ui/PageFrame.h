#pragma once

#include <QList>
#include <QWidget>

class QScrollArea;
class QSpinBox;
class QVBoxLayout;

namespace zarvo::ui {

class TitlePanel;
class TimesBottomPanel;

// The frame every page shares: a title panel, the page's own body and, on
// pages that talk to the device, the bottom bar with the transmit settings.
class PageFrame : public QWidget {
    Q_OBJECT
public:
    PageFrame(const QString& frameName, const QString& titleName, QWidget* parent);

    TitlePanel* Title() const { return title_; }
    // The page's own controls; they scroll when the page area is smaller.
    QWidget* Body() const { return body_; }
    QScrollArea* BodyScroll() const { return scroll_; }
    TimesBottomPanel* Bottom() const { return bottom_; }

    // Run once when the main window is first shown: captions and choice lists.
    virtual void InitPage() {}
    // Spinners kept in the settings file, in the order of their keys.
    virtual QList<QSpinBox*> TransmitSpinners() const;
    // Controls that only the hidden-fields switch shows.
    virtual QList<QWidget*> HiddenFieldControls() const;
    // Group boxes through which the user edits the current client.
    virtual QList<QWidget*> EditingGroups() const { return {}; }
    // Editors that show secrets masked unless hidden fields are shown.
    virtual QList<QWidget*> SecretEditors() const { return {}; }

protected:
    TimesBottomPanel* AddTimesBottom(const QString& name = QStringLiteral("pnlTimesBottom"));

private:
    TitlePanel* title_;
    QScrollArea* scroll_;
    QWidget* body_;
    TimesBottomPanel* bottom_ = nullptr;
    QVBoxLayout* layout_;
};

} // namespace zarvo::ui
