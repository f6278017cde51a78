// The login to the card file's server, against the tests' PostgreSQL over
// 127.0.0.1 where it asks for passwords: a scripted installer and a keyring that
// writes down what it is given.
#include "support/TestServer.h"

#include "base/IniFile.h"
#include "base/strings/ServerStrings.h"
#include "db/KeyringPasswordStore.h"
#include "db/ServerLogin.h"

#include <QFile>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>

using namespace zarvo;
using namespace zarvo::db;

namespace {

// The right password has a non-ASCII letter and a space, so it must reach the server unchanged to
// connect.
const QString kRight = QStringLiteral("Rïght-pw 7");
const QString kWrong = QStringLiteral("wrong-pw");
// Login, CurrentUser and cleanup all use this one named connection.
const QString kConnection = QStringLiteral("login");

// Answers from its script in order; Cancel when the script is done.
class ScriptedAsker : public LoginAsker {
public:
    // Answers are taken from the front, one per Ask.
    std::deque<LoginAnswer> script;
    // Every request is recorded, including the last one answered with Cancel.
    QList<LoginRequest> asked;

    // The request is recorded before the script is checked, so a Cancel is counted among the asks.
    std::optional<LoginAnswer> Ask(const LoginRequest& request) override {
        asked << request;
        if (script.empty()) {
            return std::nullopt;
        }
        LoginAnswer answer = script.front();
        script.pop_front();
        return answer;
    }
};

// Stores passwords in a map under KeyringPasswordStore::KeyOf, the same key the real store builds,
// and logs the key of every write and forget.
class RecordingStore : public PasswordStore {
public:
    QMap<QString, QString> kept;
    QStringList written;
    QStringList forgotten;

    // An unknown key gives nullopt, so it is told apart from a kept empty password.
    std::optional<QString> Read(const ServerAccount& account) override {
        const QString key = KeyringPasswordStore::KeyOf(account);
        if (!kept.contains(key)) {
            return std::nullopt;
        }
        return kept.value(key);
    }
    // Every write succeeds, so a test sees exactly which passwords the login chose to keep.
    bool Write(const ServerAccount& account, const QString& password) override {
        written << KeyringPasswordStore::KeyOf(account);
        kept.insert(KeyringPasswordStore::KeyOf(account), password);
        return true;
    }
    void Forget(const ServerAccount& account) override {
        forgotten << KeyringPasswordStore::KeyOf(account);
        kept.remove(KeyringPasswordStore::KeyOf(account));
    }
};

} // namespace

class TestServerLogin : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void asksUntilRightOrCancel_data();
    void asksUntilRightOrCancel();
    void environmentPasswordAsksNothing();
    void keptPassword_data();
    void keptPassword();
    void rememberKeepsPasswordOutOfSettings();
    void unreachableServerAsksNothing();
    void otherRefusalEndsLogin();
    void keyringWithoutServiceIsQuiet();

private:
    ServerSettings Settings() const;
    LoginResult Login(const ServerSettings& settings);
    QString CurrentUser();

    // A new server database per test, created in init and released in cleanup before the role is
    // dropped.
    std::unique_ptr<test::ServerDatabase> server_;
    QString role_;
    ScriptedAsker asker_;
    RecordingStore store_;
};

void TestServerLogin::initTestCase() {
    // Only what a test sets may give libpq a password.
    qunsetenv("PGPASSWORD");
    qunsetenv("PGPASSFILE");
    // A ~/.pgpass file would give libpq a password of its own, so the tests refuse to run beside
    // one.
    QVERIFY(!QFile::exists(QDir::homePath() + QStringLiteral("/.pgpass")));
}

// The role is named after this test's database; if it already exists, the DO block only resets its
// password to kRight, so either way it starts with the right password.
void TestServerLogin::init() {
    server_ = std::make_unique<test::ServerDatabase>();
    role_ = server_->Name() + QStringLiteral("_login");
    test::ServerDatabase::Admin(
        QStringLiteral("DO $$ BEGIN CREATE ROLE %1 LOGIN PASSWORD '%2'; "
                       "EXCEPTION WHEN duplicate_object OR unique_violation THEN "
                       "ALTER ROLE %1 LOGIN PASSWORD '%2'; END $$")
            .arg(role_, kRight));
    // Fresh objects, so each test starts with an empty script and an empty store.
    asker_ = ScriptedAsker();
    store_ = RecordingStore();
}

// The named connection is closed and removed first, then the server database is released, then the
// role is dropped.
void TestServerLogin::cleanup() {
    QSqlDatabase::database(kConnection, false).close();
    QSqlDatabase::removeDatabase(kConnection);
    server_.reset();
    test::ServerDatabase::Admin(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role_));
}

// No password is set here; every password comes from the environment, the store or the asker.
ServerSettings TestServerLogin::Settings() const {
    ServerSettings s;
    s.engine = CardEngine::PostgreSQL;
    s.host = QStringLiteral("127.0.0.1");
    s.port = test::ServerDatabase::Port();
    s.database = server_->Name();
    s.user = role_;
    s.sslMode = SslMode::Prefer;
    return s;
}

// Adds the QPSQL connection under kConnection and lets ServerLogin connect it with the test's
// store and asker.
LoginResult TestServerLogin::Login(const ServerSettings& settings) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kConnection);
    ServerLogin login(store_, asker_);
    const LoginResult result = login.Connect(settings, db);
    // What connected keeps no password behind it.
    [&] { QVERIFY(db.password().isEmpty()); }();
    return result;
}

// Gives an empty string when the connection is closed or the query fails, so tests can compare it
// for both connected and not connected.
QString TestServerLogin::CurrentUser() {
    QSqlDatabase db = QSqlDatabase::database(kConnection, false);
    if (!db.isOpen()) {
        return QString();
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT current_user")) || !query.next()) {
        return QString();
    }
    return query.value(0).toString();
}

void TestServerLogin::asksUntilRightOrCancel_data() {
    QTest::addColumn<QStringList>("passwords");
    QTest::addColumn<int>("outcome");
    QTest::newRow("right") << QStringList{kRight} << int(LoginOutcome::Connected);
    // The empty answer in the middle is refused like the wrong one, so connecting takes three
    // asks.
    QTest::newRow("wrong, wrong, right")
        << QStringList{kWrong, QString(), kRight} << int(LoginOutcome::Connected);
    QTest::newRow("cancel") << QStringList{} << int(LoginOutcome::Cancelled);
    QTest::newRow("wrong, cancel") << QStringList{kWrong} << int(LoginOutcome::Cancelled);
}

void TestServerLogin::asksUntilRightOrCancel() {
    QFETCH(QStringList, passwords);
    QFETCH(int, outcome);
    for (const QString& p : passwords) {
        // The third member of each answer is false, and the end of the test checks that nothing
        // was written to the store.
        asker_.script.push_back({role_, p, false});
    }
    const LoginResult result = Login(Settings());
    QCOMPARE(int(result.outcome), outcome);
    const bool connected = result.outcome == LoginOutcome::Connected;
    QCOMPARE(QSqlDatabase::database(kConnection, false).isOpen(), connected);
    QCOMPARE(CurrentUser(), connected ? role_ : QString());
    // Asked once per scripted answer, and once more for the Cancel.
    QCOMPARE(asker_.asked.size(), int(passwords.size()) + (connected ? 0 : 1));
    // In the cancel row the only request is the one answered by Cancel, so there is always a first
    // one.
    const LoginRequest& first = asker_.asked.first();
    QCOMPARE(first.host, QStringLiteral("127.0.0.1"));
    QCOMPARE(first.port, test::ServerDatabase::Port());
    QCOMPARE(first.database, server_->Name());
    QCOMPARE(first.user, role_);
    QVERIFY(first.problem.isEmpty());
    // Every ask after the first carries the refusal message of the answer before it.
    for (int i = 1; i < asker_.asked.size(); ++i) {
        QCOMPARE(asker_.asked[i].problem, QString(str::ServerLoginPasswordRefused));
    }
    QVERIFY(store_.written.isEmpty());
}

void TestServerLogin::environmentPasswordAsksNothing() {
    // libpq reads PGPASSWORD itself; it is unset right after the login so later tests do not
    // inherit it.
    qputenv("PGPASSWORD", kRight.toUtf8());
    const LoginResult result = Login(Settings());
    qunsetenv("PGPASSWORD");
    QCOMPARE(result.outcome, LoginOutcome::Connected);
    QCOMPARE(CurrentUser(), role_);
    QVERIFY(asker_.asked.isEmpty());
}

void TestServerLogin::keptPassword_data() {
    QTest::addColumn<QString>("kept");
    QTest::addColumn<int>("asks");
    QTest::newRow("right kept") << kRight << 0;
    QTest::newRow("stale kept") << kWrong << 1;
}

void TestServerLogin::keptPassword() {
    QFETCH(QString, kept);
    QFETCH(int, asks);
    const ServerSettings settings = Settings();
    // Built from the same four settings the login uses, so KeyOf gives the key it looks up.
    const ServerAccount account{settings.host, settings.port, settings.database, settings.user};
    store_.kept.insert(KeyringPasswordStore::KeyOf(account), kept);
    asker_.script.push_back({role_, kRight, false});
    const LoginResult result = Login(settings);
    QCOMPARE(result.outcome, LoginOutcome::Connected);
    QCOMPARE(asker_.asked.size(), asks);
    if (asks > 0) {
        // The stale password is tried first and refused, so the single ask carries the
        // stored-password message, and the scripted right password then connects.
        QCOMPARE(asker_.asked.first().problem, QString(str::ServerLoginStoredRefused));
        // Forgotten at once, so no later run tries it again.
        QVERIFY(!store_.forgotten.isEmpty());
    }
}

// The server settings go into an ini file without a password and are read back through
// ReadServerSettings, as a user's saved settings would be.
void TestServerLogin::rememberKeepsPasswordOutOfSettings() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zarvog.ini"));
    const IniFile ini(path);
    const ServerSettings s = Settings();
    QVERIFY(
        ini.WriteString(kCardFileSection, QStringLiteral("Engine"), QStringLiteral("PostgreSQL")));
    QVERIFY(ini.WriteString(kCardFileSection, QStringLiteral("Host"), s.host));
    QVERIFY(ini.WriteInt(kCardFileSection, QStringLiteral("Port"), s.port));
    QVERIFY(ini.WriteString(kCardFileSection, QStringLiteral("Database"), s.database));
    QVERIFY(ini.WriteString(kCardFileSection, QStringLiteral("User"), s.user));
    const ServerSettingsRead read = ReadServerSettings(ini);
    QVERIFY(read.errors.isEmpty());
    // Both answers are set to be kept, but the server refuses the first, so only the second should
    // be written.
    asker_.script.push_back({role_, kWrong, true});
    asker_.script.push_back({role_, kRight, true});
    QCOMPARE(Login(read.settings).outcome, LoginOutcome::Connected);
    // Only the password the server took is kept, and in the keyring alone.
    const QString key = KeyringPasswordStore::KeyOf({s.host, s.port, s.database, s.user});
    QCOMPARE(store_.written, QStringList{key});
    QCOMPARE(store_.kept.value(key), kRight);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The database name shows that the file read is the one written, while neither password
    // appears in it.
    QVERIFY(text.contains(s.database));
    QVERIFY(!text.contains(kRight));
    QVERIFY(!text.contains(kWrong));
}

void TestServerLogin::unreachableServerAsksNothing() {
    ServerSettings s = Settings();
    // Only root may listen below 1024, and the tests never run as root.
    s.port = 1;
    // An answer is scripted, yet it must stay unused: an unreachable server is not asked for a
    // password.
    asker_.script.push_back({role_, kRight, false});
    const LoginResult result = Login(s);
    QCOMPARE(result.outcome, LoginOutcome::Unreachable);
    QVERIFY(asker_.asked.isEmpty());
    // The message carries the host and the port, and the details are expected to be non-empty.
    QCOMPARE(result.message,
             str::ServerUnreachable.arg(QStringLiteral("127.0.0.1"), QStringLiteral("1")));
    QVERIFY(!result.details.isEmpty());
}

void TestServerLogin::otherRefusalEndsLogin() {
    ServerSettings s = Settings();
    // A database that does not exist: the password is right, but the server still refuses the
    // login.
    s.database = server_->Name() + QStringLiteral("_none");
    asker_.script.push_back({role_, kRight, true});
    asker_.script.push_back({role_, kRight, true});
    const LoginResult result = Login(s);
    QCOMPARE(result.outcome, LoginOutcome::Refused);
    // The password was right: asked once, not again, and not kept.
    QCOMPARE(asker_.asked.size(), 1);
    QVERIFY(store_.written.isEmpty());
    QVERIFY2(result.details.contains(s.database), qPrintable(result.details));
    QCOMPARE(result.message, str::ServerRefused.arg(s.host, QString::number(s.port), s.database));
}

void TestServerLogin::keyringWithoutServiceIsQuiet() {
    // No session bus in the tests: nothing read, nothing kept, no hang.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zarvo-bus");
    KeyringPasswordStore keyring;
    const ServerAccount account{QStringLiteral("127.0.0.1"), 1, QStringLiteral("none"), role_};
    // Write reports failure, Read gives nothing back, and Forget must simply return.
    QVERIFY(!keyring.Write(account, kRight));
    QVERIFY(!keyring.Read(account).has_value());
    keyring.Forget(account);
}

QTEST_GUILESS_MAIN(TestServerLogin)
#include "test_server_login.moc"
