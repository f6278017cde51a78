#pragma once
// One run of the card file's core as the program wires it: the scripted message
// service, the data module, the client card's core, and what the main window
// would show (record counter, client editing).

#include "CardFileFixture.h"
#include "support/ScriptedMessageService.h"

#include "base/IniFile.h"
#include "db/ClientRecords.h"
#include "db/DataModule.h"
#include "db/FactoryDefaults.h"
#include "db/ui/CardFileBoxes.h"

#include <QSqlTableModel>

#include <memory>

namespace zarvo::test {

struct Session {
    explicit Session(const CardFile& card) : Session(card.Setup()) {}
    explicit Session(const db::DataModuleSetup& setup)
        : module(setup, user),
          records(module, db::ReadFactoryDefaults(IniFile(setup.settingsFile))) {
        QObject::connect(&module, &db::DataModule::RecordCounterChanged, &module,
                         [this](const QString& text) { counter = text; });
        QObject::connect(&module, &db::DataModule::ClientEditingEnabled, &module,
                         [this](bool on) { editing = on; });
    }

    QVariant Value(db::TableId table, int row, const char* field) const {
        return module.Field(table, row, QString::fromUtf8(field));
    }
    bool Set(db::TableId table, int row, const char* field, const QVariant& value) {
        return module.SetField(table, row, QString::fromUtf8(field), value);
    }
    int Rows(db::TableId table) const { return module.Table(table)->rowCount(); }

    ScriptedMessageService boxes;
    db::CardFileBoxes user;
    db::DataModule module;
    db::ClientRecords records;
    QString counter;
    bool editing = false;
};

// Adds clients with the given last names (a null name leaves the field unset) and
// saves each; the last one added is current.
inline bool AddClients(Session& s, const QStringList& names) {
    for (const QString& name : names) {
        if (!s.records.InsertClient()) {
            return false;
        }
        if (!name.isNull()) {
            if (!s.Set(db::TableId::Clients, s.module.CurrentRow(), "LAST_NAME", name) ||
                !s.module.Save()) {
                return false;
            }
        }
    }
    return true;
}

} // namespace zarvo::test
