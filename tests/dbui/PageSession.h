#pragma once
// The client card as the main window runs it, on a card file of its own: the
// card-file core (tests/db's Session), the page attached to it, and a stand-in
// for the main window that records what the page asks of it.

#include "db/Session.h"

#include "base/IniFile.h"
#include "db/ui/ClientsPage.h"
#include "ui/MainOps.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPair>
#include <QWidget>

#include <memory>

namespace zarvo::test {

// Switches the pages' editing groups as the main window does, and records the rest.
class FakeMain : public ui::MainOps {
public:
    // The page whose groups it switches, once there is one.
    void SetPage(const ui::PageFrame* page) { page_ = page; }

    void SetLinkButtons(bool, bool, bool) override {}
    void ShowProgress(int position, const QString& text) override {
        progress << qMakePair(position, text);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        if (position > 0 && !(cursor && cursor->shape() == Qt::WaitCursor)) {
            progressWithoutHourglass = true;
        }
    }
    void ShowInfo(const QString& text) override { info << text; }
    void EnableClientEditing(bool enabled) override {
        for (QWidget* group : page_ ? page_->EditingGroups() : QList<QWidget*>()) {
            group->setEnabled(enabled);
        }
    }
    void SetConnectStatus(bool) override {}
    void ShowConnectionPage() override {}

    QList<QPair<int, QString>> progress;
    QStringList info;
    bool progressWithoutHourglass = false;

private:
    const ui::PageFrame* page_ = nullptr;
};

// One client's personal data as the tests seed it.
struct ClientData {
    QString lastName;
    QString firstName;
    QString town;
};

struct PageSession {
    explicit PageSession(const CardFile& card) : core(card), card_(card) {}

    // Opens the card file, adds `clients` (the last one is current, as after an
    // Insert), then does what the main window does: attach, then its first show.
    bool Start(const QList<ClientData>& clients = {}) {
        if (!core.module.Open()) {
            return false;
        }
        for (const ClientData& c : clients) {
            const int row = core.module.RecordCount();
            if (!core.records.InsertClient() || core.module.CurrentRow() != row ||
                !core.Set(db::TableId::Clients, row, "LAST_NAME", c.lastName) ||
                !core.Set(db::TableId::Clients, row, "FIRST_NAME", c.firstName) ||
                !core.Set(db::TableId::Clients, row, "TOWN", c.town) || !core.module.Save()) {
                return false;
            }
        }
        ui::PageContext context;
        context.card = &core.module;
        context.main = &main;
        context.settings = &settings_;
        page = std::make_unique<db::ClientsPage>(context);
        main.SetPage(page.get());
        page->InitPage();
        core.module.UpdateRecordCounter();
        return true;
    }

    template <typename T> T* Find(const char* name) const {
        return page->findChild<T*>(QString::fromLatin1(name));
    }
    // What the card file holds for a client, committed.
    QVariant Stored(int custId, const char* field) const {
        return RawDb(card_.Path(db::DatabaseKind::Clients))
            .Value(QStringLiteral("SELECT \"%1\" FROM Clients WHERE CUST_ID = ?").arg(field),
                   {custId});
    }

    Session core;
    FakeMain main;
    std::unique_ptr<db::ClientsPage> page; // made by Start
    const CardFile& card_;
    const IniFile settings_{card_.SettingsFile()};
};

// Types `text` into `widget` as key presses that carry the characters, so that
// Greek letters arrive as they would from a keyboard.
inline void TypeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(widget, &release);
    }
}

} // namespace zarvo::test
