#pragma once

#include <QTreeWidget>

namespace zarvo {

// Groups of items, all open; choosing an item asks for its page.
class NavigationBar : public QTreeWidget {
    Q_OBJECT
public:
    explicit NavigationBar(QWidget* parent = nullptr);

    void AddGroup(const QString& caption);
    // Adds an item to the last group; page is the index it shows.
    void AddItem(const QString& caption, const QString& icon, int page);
    // The item that shows page, for tests and accessibility.
    QTreeWidgetItem* ItemForPage(int page) const;

signals:
    void PageChosen(int page);

private:
    QTreeWidgetItem* group_ = nullptr;
};

} // namespace zarvo
