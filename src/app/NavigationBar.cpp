/*
 * A tree styled as a side bar, with bold group rows that hold items, each item storing a page
 * index under a custom data role. AddGroup sets the group that later AddItem calls append to, so
 * each group must be added before its items. When the current item changes, PageChosen is emitted
 * with the stored index, and ItemForPage looks that same role up again.
 */
#include "app/NavigationBar.h"

#include <QHeaderView>
#include <QIcon>

namespace zarvo {

namespace {
// The role under which each item keeps its page index; group rows never set it, so their data
// there is invalid.
constexpr int kPageRole = Qt::UserRole + 1;
}

NavigationBar::NavigationBar(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("barMain"));
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setIconSize(QSize(32, 32));
    setFrameShape(QFrame::NoFrame);
    setItemsExpandable(false);
    setIndentation(12);
    setStyleSheet(
        QStringLiteral("QTreeWidget { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                       " stop:0 #dfe6f1, stop:1 #a9b9d3); }"
                       "QTreeWidget::item { padding: 3px; }"
                       "QTreeWidget::item:selected { background: #3d5a8c; color: white; }"));
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Group rows have no page data and are skipped, as is a null item when the current item is
        // cleared.
        if (item && item->data(0, kPageRole).isValid()) {
            emit PageChosen(item->data(0, kPageRole).toInt());
        }
    });
}

void NavigationBar::AddGroup(const QString& caption) {
    group_ = new QTreeWidgetItem(this, {caption});
    // Enabled but without the selectable flag, so a group row cannot be selected.
    group_->setFlags(Qt::ItemIsEnabled);
    QFont f = font();
    f.setBold(true);
    group_->setFont(0, f);
    group_->setExpanded(true);
}

void NavigationBar::AddItem(const QString& caption, const QString& icon, int page) {
    auto* item = new QTreeWidgetItem(group_, {caption});
    item->setIcon(0, QIcon::fromTheme(icon));
    item->setData(0, kPageRole, page);
    item->setData(0, Qt::AccessibleTextRole, caption);
    // Expanding again after each child keeps the group open, since items cannot be expanded or
    // collapsed by the user.
    group_->setExpanded(true);
}

QTreeWidgetItem* NavigationBar::ItemForPage(int page) const {
    for (int g = 0; g < topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = topLevelItem(g);
        for (int i = 0; i < group->childCount(); ++i) {
            // Only one level below each group is searched, and the first match wins when two items
            // share a page.
            if (group->child(i)->data(0, kPageRole).toInt() == page) {
                return group->child(i);
            }
        }
    }
    return nullptr;
}

} // namespace zarvo
