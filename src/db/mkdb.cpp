// Zarvo-mkdb INSTALL_DIR: the install step that lays out the card file.
// Creates INSTALL_DIR/Databases/Zarvo.ABS and Events.ABS, empty but with all
// their tables and owner-only permissions, when they are absent. An existing
// file is never touched.
// Zarvo-mkdb --print-schema: the same layout as SQL text on standard output, one
// section per file, for the package to ship beside the program.
// Zarvo-mkdb --print-team-schema: the team database (PostgreSQL) as a psql script.

#include "db/DatabaseCreation.h"
#include "db/TeamSchema.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

using namespace zarvo::db;

constexpr DatabaseKind kKinds[] = {DatabaseKind::Clients, DatabaseKind::Events};

int PrintSchema() {
    for (DatabaseKind kind : kKinds) {
        std::printf("-- Databases/%s\n\n", DatabaseFileName(kind));
        for (const std::string& statement : CreateStatements(kind)) {
            std::printf("%s;\n\n", statement.c_str());
        }
        std::printf("PRAGMA user_version = %d;\n\n", NewFileVersion(kind));
    }
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int PrintTeamSchema() {
    std::fputs(TeamSchemaScript().c_str(), stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

int CreateFiles(const std::string& installDir) {
    const std::string folder = installDir + "/Databases";
    if (::mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        std::fprintf(stderr, "zarvo-mkdb: %s: %s\n", folder.c_str(), std::strerror(errno));
        return 1;
    }
    int status = 0;
    for (DatabaseKind kind : kKinds) {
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zarvo-mkdb INSTALL_DIR\n       zarvo-mkdb --print-schema\n"
                             "       zarvo-mkdb --print-team-schema\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--print-schema") == 0) {
        return PrintSchema();
    }
    if (std::strcmp(argv[1], "--print-team-schema") == 0) {
        return PrintTeamSchema();
    }
    return CreateFiles(argv[1]);
}
