#pragma once
// What the benchmarks share: the line's speed, a message service that never
// stops a run on a modal box, and the two card-file databases of a temporary
// installation folder.

#include "base/MessageService.h"
#include "db/DataModule.h"
#include "db/DatabaseCreation.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <string>

namespace zarvo::bench {

inline constexpr double kLineBytesPerSecond = 960.0; // 9600 8N1

// Boxes are counted and named on stderr, never shown; a question is answered
// OK or Yes, so a batch goes on.
class CountingBoxes : public MessageService {
public:
    BoxAnswer Show(const BoxRequest& request) override {
        std::fprintf(stderr, "box: %s\n", qPrintable(request.caption));
        ++shown;
        if (request.buttons == BoxButtons::OkCancel || request.buttons == BoxButtons::Ok) {
            return BoxAnswer::Ok;
        }
        return BoxAnswer::Yes;
    }
    int shown = 0;
};

// Creates both databases under the setup's folder; false, said on stdout, when
// one cannot be made.
inline bool CreateCardFiles(const db::DataModuleSetup& setup, const char* bench) {
    QDir().mkpath(QFileInfo(setup.DatabasePath(db::DatabaseKind::Clients)).absolutePath());
    for (auto kind : {db::DatabaseKind::Clients, db::DatabaseKind::Events}) {
        std::string error;
        if (db::CreateDatabaseFile(setup.DatabasePath(kind).toStdString(), kind, error) !=
            db::CreateOutcome::Created) {
            std::printf("%s: cannot create the databases: %s\n", bench, error.c_str());
            return false;
        }
    }
    return true;
}

} // namespace zarvo::bench
