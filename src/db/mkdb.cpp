// Zarvo-mkdb INSTALL_DIR: the install step that lays out the card file.
// Creates INSTALL_DIR/Databases/Zarvo.ABS and Events.ABS, empty but with all
// their tables and owner-only permissions, when they are absent. An existing
// file is never touched.

#include "db/DatabaseCreation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv) {
    using namespace zarvo::db;
    if (argc != 2) {
        std::fprintf(stderr, "usage: zarvo-mkdb INSTALL_DIR\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/Databases";
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "zarvo-mkdb: %s: %s\n", folder.c_str(), std::strerror(errno));
        return 1;
    }
    int status = 0;
    for (DatabaseKind kind : {DatabaseKind::Clients, DatabaseKind::Events}) {
        const std::string path = folder + "/" + DatabaseFileName(kind);
        std::string error;
        switch (CreateDatabaseFile(path, kind, error)) {
        case CreateOutcome::Created:
            std::printf("zarvo-mkdb: created %s\n", path.c_str());
            break;
        case CreateOutcome::AlreadyPresent:
            break;
        case CreateOutcome::Failed:
            std::fprintf(stderr, "zarvo-mkdb: %s\n", error.c_str());
            status = 1;
            break;
        }
    }
    return status;
}
