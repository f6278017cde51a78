#pragma once
// "Απόρριψη αλλαγών": the File menu's mnuDiscardChanges and the toolbar's
// tlbDiscardChanges roll the current client's card back to what was last saved,
// after a question that names the client. They are enabled while the card file
// holds unsaved changes (an open transaction) and no transaction runs on the link
// (a Get would write into the card again right after).

#include <QObject>
#include <QPointer>

class QAction;
class QToolButton;

namespace zarvo {

namespace db {
class DataModule;
}

class MainWindow;

class CardChanges : public QObject {
    Q_OBJECT
public:
    // Puts the menu item after Save in the File menu and the button after Save on
    // the toolbar (mnuDiscardChanges and tlbDiscardChanges).
    explicit CardChanges(MainWindow& window);

    void AttachData(db::DataModule* data);
    // The question, then the rollback.
    void Discard();
    // Enables both controls as the card and the link are now.
    void Refresh();

private:
    void Build();

    MainWindow& window_;
    QPointer<db::DataModule> data_;
    QAction* menuItem_ = nullptr;
    QToolButton* button_ = nullptr;
};

// The client as the installer knows it: last and first name, or its number.
QString ClientName(const db::DataModule& data);

} // namespace zarvo
