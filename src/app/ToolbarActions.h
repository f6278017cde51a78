#pragma once

#include <QPointer>

#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace zarvo::link {
enum class LinkState;
}

namespace zarvo {

// What the window's commands are enabled by: the link as the connection flow
// reports it, and whether an exchange holds the link right now.
struct LinkState {
    bool commands = false; // the pages' device commands may run
    bool connect = true;   // a connection may be started
    bool linkUp = false;   // a device is connected and idle enough to end or move everything
    bool active = false;   // a transaction runs or a reply is awaited: Cancel has work
    bool operator==(const LinkState&) const = default;
};

// What the commands may do while the device session is in `session`: connect
// only when idle, the device's commands only when connected and free.
LinkState CommandsIn(link::LinkState session);

// The window's commands with the rule that enables each, so that every change
// of the link's state reaches them all at once and a command added later
// starts in the state the others are in.
class ToolbarActions {
public:
    using Rule = std::function<bool(const LinkState&)>;

    // The rule is applied at once, and again at every change.
    void Add(QWidget* control, Rule rule);
    void Add(QAction* control, Rule rule);

    void Follow(const LinkState& state);
    void SetActive(bool active);
    // Applies every rule again, for rules that read more than the state (the
    // card's pending changes).
    void Refresh();
    const LinkState& State() const { return state_; }

private:
    struct Entry {
        QPointer<QObject> control;
        std::function<void(bool)> setEnabled;
        Rule rule;
    };
    void Apply(const Entry& entry) const;

    std::vector<Entry> entries_;
    LinkState state_;
};

} // namespace zarvo
