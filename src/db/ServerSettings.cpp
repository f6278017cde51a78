/*
 * Reads the card file's section of the ini file into ServerSettings and turns those settings into
 * the parameters applied to a QSqlDatabase. Every problem found is collected with the offending
 * text rather than stopping at the first one, except an unknown engine, which ends the reading.
 * The server keys are read only for PostgreSQL. Empty keys take defaults: Engine becomes SQLite,
 * Port becomes 5432, SslMode becomes prefer. ConnectionOf builds the options string and
 * ApplyConnection sets it on a connection, with no password.
 */
#include "db/ServerSettings.h"

#include "base/IniFile.h"
#include "base/strings/ServerStrings.h"

#include <QSqlDatabase>

#include <array>
#include <utility>

namespace zarvo::db {

namespace {

constexpr int kDefaultServerPort = 5432;
constexpr int kMaxServerPort = 65535;
// Long enough for a slow VPN, short enough that a wrong Host does not look like a hang.
constexpr int kConnectTimeoutSeconds = 10;

// One table serves both parsing and naming; the names are libpq's sslmode values.
const std::array<std::pair<SslMode, const char*>, 4> kSslModes = {{
    {SslMode::Disable, "disable"},
    {SslMode::Prefer, "prefer"},
    {SslMode::Require, "require"},
    {SslMode::VerifyFull, "verify-full"},
}};

// Every key is trimmed, so a value made only of blanks counts as empty and takes the default or is
// reported as missing.
QString ReadTrimmed(const IniFile& ini, const char* key) {
    return ini.ReadString(kCardFileSection, QLatin1String(key)).trimmed();
}

bool ReadEngine(const QString& text, CardEngine& engine) {
    if (text.isEmpty() || text.compare(QLatin1String("SQLite"), Qt::CaseInsensitive) == 0) {
        engine = CardEngine::SQLite;
        return true;
    }
    if (text.compare(QLatin1String("PostgreSQL"), Qt::CaseInsensitive) == 0) {
        engine = CardEngine::PostgreSQL;
        return true;
    }
    return false;
}

bool ReadPort(const QString& text, int& port) {
    if (text.isEmpty()) {
        port = kDefaultServerPort;
        return true;
    }
    int value = 0;
    // Values outside 1..65535 are rejected ("0" or "70000"), and the port is then left as it was.
    if (!ParseIniInteger(text, value) || value < 1 || value > kMaxServerPort) {
        return false;
    }
    port = value;
    return true;
}

bool ReadSslMode(const QString& text, SslMode& mode) {
    if (text.isEmpty()) {
        mode = SslMode::Prefer;
        return true;
    }
    for (const auto& [each, name] : kSslModes) {
        // Names are compared case-insensitively: "Verify-Full" gives VerifyFull.
        if (text.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) {
            mode = each;
            return true;
        }
    }
    return false;
}

void ReadServerKeys(const IniFile& ini, ServerSettingsRead& read) {
    ServerSettings& s = read.settings;
    const QString port = ReadTrimmed(ini, "Port");
    if (!ReadPort(port, s.port)) {
        // The raw text is kept so that the message can quote it.
        read.errors.append({ServerSettingProblem::BadPort, port});
    }
    const QString ssl = ReadTrimmed(ini, "SslMode");
    if (!ReadSslMode(ssl, s.sslMode)) {
        read.errors.append({ServerSettingProblem::UnknownSslMode, ssl});
    }
    s.host = ReadTrimmed(ini, "Host");
    s.database = ReadTrimmed(ini, "Database");
    s.user = ReadTrimmed(ini, "User");
    // Pointers to the fields just read: each empty one adds a Missing problem, which has no value
    // to quote.
    const std::array<std::pair<const QString*, ServerSettingProblem>, 3> required = {{
        {&s.host, ServerSettingProblem::MissingHost},
        {&s.database, ServerSettingProblem::MissingDatabase},
        {&s.user, ServerSettingProblem::MissingUser},
    }};
    for (const auto& [value, problem] : required) {
        if (value->isEmpty()) {
            read.errors.append({problem, QString()});
        }
    }
}

} // namespace

ServerSettingsRead ReadServerSettings(const IniFile& ini) {
    ServerSettingsRead read;
    const QString engine = ReadTrimmed(ini, "Engine");
    if (!ReadEngine(engine, read.settings.engine)) {
        read.errors.append({ServerSettingProblem::UnknownEngine, engine});
        // With an unknown engine it is not known whether server keys apply, so none are read.
        return read;
    }
    // SQLite needs no server keys, so they are neither read nor checked.
    if (read.settings.engine == CardEngine::PostgreSQL) {
        ReadServerKeys(ini, read);
    }
    return read;
}

QString DescribeServerSettingError(const ServerSettingError& error) {
    switch (error.problem) {
    case ServerSettingProblem::UnknownEngine:
        return str::ServerSettingUnknownEngine.arg(error.value);
    case ServerSettingProblem::BadPort:
        return str::ServerSettingBadPort.arg(error.value);
    case ServerSettingProblem::UnknownSslMode:
        return str::ServerSettingUnknownSslMode.arg(error.value);
    case ServerSettingProblem::MissingHost:
        return str::ServerSettingMissing.arg(QStringLiteral("Host"));
    case ServerSettingProblem::MissingDatabase:
        return str::ServerSettingMissing.arg(QStringLiteral("Database"));
    case ServerSettingProblem::MissingUser:
        return str::ServerSettingMissing.arg(QStringLiteral("User"));
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

QString SslModeName(SslMode mode) {
    for (const auto& [each, name] : kSslModes) {
        if (each == mode) {
            return QLatin1String(name);
        }
    }
    // A mode not found in the table falls back to the same default as an empty key.
    return QStringLiteral("prefer");
}

ServerConnection ConnectionOf(const ServerSettings& settings) {
    ServerConnection c;
    c.host = settings.host;
    c.port = settings.port;
    c.database = settings.database;
    c.user = settings.user;
    // QPSQL takes options separated by semicolons; Require gives
    // "sslmode=require;connect_timeout=10".
    c.options = QStringLiteral("sslmode=%1;connect_timeout=%2")
                    .arg(SslModeName(settings.sslMode))
                    .arg(kConnectTimeoutSeconds);
    return c;
}

// Every connection field is set here except the password, which TryOpen sets only for the length
// of an open.
void ApplyConnection(const ServerConnection& connection, QSqlDatabase& db) {
    db.setHostName(connection.host);
    db.setPort(connection.port);
    db.setDatabaseName(connection.database);
    db.setUserName(connection.user);
    db.setConnectOptions(connection.options);
}

} // namespace zarvo::db
