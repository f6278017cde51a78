/*
 * Keeps each registered control's enabled state equal to its rule applied to the current
 * LinkState. Follow replaces the whole state, SetActive changes only the active flag, and both
 * then reapply every rule, as Refresh does.
 */
#include "app/ToolbarActions.h"

#include "link/core/DeviceSession.h"

#include <QAction>
#include <QWidget>

namespace zarvo {

LinkState CommandsIn(link::LinkState session) {
    LinkState state;
    // Connect only when idle and commands only when connected; linkUp copies commands, so any
    // other session state disables all three.
    state.connect = session == link::LinkState::Idle;
    state.commands = session == link::LinkState::Connected;
    state.linkUp = state.commands;
    return state;
}

void ToolbarActions::Add(QWidget* control, Rule rule) {
    entries_.push_back({control, [control](bool on) { control->setEnabled(on); }, std::move(rule)});
    Apply(entries_.back());
}

void ToolbarActions::Add(QAction* control, Rule rule) {
    entries_.push_back({control, [control](bool on) { control->setEnabled(on); }, std::move(rule)});
    Apply(entries_.back());
}

void ToolbarActions::Follow(const LinkState& state) {
    // The whole state is replaced, so following a CommandsIn result also resets active to false.
    state_ = state;
    Refresh();
}

void ToolbarActions::SetActive(bool active) {
    state_.active = active;
    Refresh();
}

void ToolbarActions::Refresh() {
    for (const Entry& entry : entries_) {
        Apply(entry);
    }
}

void ToolbarActions::Apply(const Entry& entry) const {
    // A control may go before the window does (a menu rebuilt, a button replaced).
    if (entry.control) {
        // An entry whose control has been destroyed stays in the list and is skipped.
        entry.setEnabled(entry.rule(state_));
    }
}

} // namespace zarvo
