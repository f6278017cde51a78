#pragma once
// The main window's operations, with the progress display's closing hold: a
// transaction that ends shows 100 % with its text, and the display is cleared
// a moment later by a single-shot timer, so the window keeps painting and the
// next transaction may start at once. Any progress shown in between (another
// transaction starting) cancels the pending clear.
//
// The app hands pages this object as their MainOps; every call is passed on to
// the window. A run of several transfers (Send all) may lay an overlay over the
// progress they show, so that the bar and the text speak of the whole run.

#include "ui/MainOps.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace zarvo::ui {

class ProgressHold : public QObject, public MainOps {
    Q_OBJECT
public:
    static constexpr int kHoldMs = 100;

    explicit ProgressHold(MainOps& window, QObject* parent = nullptr);

    // 100 % with text now; 0 and no text kHoldMs later unless progress is shown meanwhile.
    void HoldAndClear(const QString& text);
    bool ClearPending() const { return clear_.isActive(); }

    // A transfer's position and text, as the window is to show them instead.
    using Overlay = std::function<std::pair<int, QString>(int position, const QString& text)>;
    // Until it is taken away (an empty one) every position and text pass through it;
    // the delayed clear does not.
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    void SetLinkButtons(bool commands, bool connect, bool linkUp) override;
    void ShowProgress(int position, const QString& text) override;
    void ShowInfo(const QString& text) override;
    void EnableClientEditing(bool enabled) override;
    void SetConnectStatus(bool connected) override;
    void ShowConnectionPage() override;
    void SetSendAllFailed() override;
    void SetGetAllFailed() override;
    void RestartStatusTimer() override;

private:
    void Show(int position, const QString& text);

    MainOps& window_;
    QTimer clear_;
    Overlay overlay_;
};

} // namespace zarvo::ui
