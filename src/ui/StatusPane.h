#pragma once

#include <QLabel>

namespace zarvo::ui {

// A status-bar pane: one line of text that changes while the program runs.
// Assistive tools read what it shows as its name and value, and what it is
// for as its description; while it shows nothing, its purpose is its name.
// Every change of text is announced as a change of name and value.
class StatusPane : public QLabel {
    Q_OBJECT
public:
    StatusPane(const QString& objectName, const QString& purpose, QWidget* parent = nullptr);

    // QLabel's, and the announcement, which QLabel does not make for a text
    // that is not its accessible name.
    void setText(const QString& text);
};

} // namespace zarvo::ui
