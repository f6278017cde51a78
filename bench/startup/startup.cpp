// Time from process start to the main window's first paint, and resident
// memory then: the program (as main() starts it, from a copy of the
// installation folder) beside a bare Qt main window, both run the same way.
// Usage: startup [runs]   (default 15; offscreen unless DISPLAY is set)
//        startup --engine postgresql [runs]: the program against an empty team
//        card file and a 100,000-client one on a server of the benchmark's own.

#include "../BenchServer.h"
#include "../CardfileCommon.h"

#include "base/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

namespace {

constexpr double kTarget = 1.5;

long long MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

struct Run {
    double ms;
    double rssMb;
};

// Spawns the probe and reads its first-paint line.
std::optional<Run> Measure(const QString& program, const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardErrorFile(QProcess::nullDevice()); // the platform plugin's chatter
    const long long start = MonotonicNs();
    p.start(program, {});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        std::fprintf(stderr, "startup: %s failed\n", qPrintable(program));
        return std::nullopt;
    }
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 2) {
        return std::nullopt;
    }
    return Run{(f[0].toLongLong() - start) / 1e6, f[1].toLongLong() / 1024.0};
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The installation folder with the probe in the program's place, so that it
// finds its settings file, card files and translation as the program does.
bool CopyInstallation(const QString& from, const QString& to, const QString& probe) {
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = QDir(from).relativeFilePath(file);
        if (relative == QLatin1String("zarvog")) {
            continue;
        }
        const QString target = to + QLatin1Char('/') + relative;
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target)) {
            return false;
        }
    }
    return QFile::copy(probe, to + QStringLiteral("/zarvog"));
}

// The [Card File] section that sends the program to the server.
bool UseServer(const QString& ini, int port, const QString& database) {
    const zarvo::IniFile file(ini);
    const QString section = QStringLiteral("Card File");
    return file.WriteString(section, QStringLiteral("Engine"), QStringLiteral("PostgreSQL")) &&
           file.WriteString(section, QStringLiteral("Host"), QStringLiteral("127.0.0.1")) &&
           file.WriteInt(section, QStringLiteral("Port"), port) &&
           file.WriteString(section, QStringLiteral("Database"), database) &&
           file.WriteString(section, QStringLiteral("User"),
                            QLatin1String(zarvo::bench::BenchServer::kUser));
}

// The program against an empty team card file and against one of 100,000 clients,
// both on the benchmark's own server over 127.0.0.1, the password in PGPASSWORD as
// an installer's environment may hold it.
int CompareServerCardFiles(const QString& installation, int runs, QProcessEnvironment env) {
    zarvo::bench::BenchServer server;
    constexpr int kClients = 100000;
    const QString databases[] = {QStringLiteral("startup_empty"), QStringLiteral("startup_full")};
    if (!server.Start() || !server.CreateCardFile(databases[0], 0) ||
        !server.CreateCardFile(databases[1], kClients)) {
        return 2;
    }
    QTemporaryDir dir;
    QString programs[2];
    for (int i = 0; i < 2; ++i) {
        const QString folder = dir.filePath(databases[i]);
        programs[i] = folder + QStringLiteral("/zarvog");
        if (!dir.isValid() ||
            !CopyInstallation(installation, folder, QStringLiteral(ZARVO_PROBE_PATH)) ||
            !UseServer(folder + QStringLiteral("/zarvog.ini"), server.Port(), databases[i])) {
            std::fprintf(stderr, "startup: cannot copy the installation folder\n");
            return 2;
        }
    }
    env.insert(QStringLiteral("PGPASSWORD"), QLatin1String(zarvo::bench::BenchServer::kPassword));
    if (!Measure(programs[0], env) || !Measure(programs[1], env)) {
        return 2;
    }
    std::vector<double> ms[2], mb[2];
    for (int r = 0; r < runs; ++r) {
        for (int i = 0; i < 2; ++i) {
            const auto run = Measure(programs[i], env);
            if (!run) {
                return 2;
            }
            ms[i].push_back(run->ms);
            mb[i].push_back(run->rssMb);
        }
    }
    const double ratio = Median(ms[1]) / Median(ms[0]);
    std::printf("startup on the server over 127.0.0.1 (%s, median of %d runs): process start to "
                "first paint of the main window\n",
                qPrintable(env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"))),
                runs);
    std::printf("  empty card file     %7.1f ms  %6.1f MB resident\n", Median(ms[0]),
                Median(mb[0]));
    std::printf("  %d clients     %7.1f ms  %6.1f MB resident\n", kClients, Median(ms[1]),
                Median(mb[1]));
    std::printf("  time ratio %.2f (target <= %.1f); load average %s", ratio, kTarget,
                qPrintable(zarvo::bench::LoadAverage()));
    return ratio <= kTarget ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    bool onServer = false;
    if (args.size() >= 2 && args[0] == QLatin1String("--engine")) {
        onServer = args[1] == QLatin1String("postgresql");
        if (!onServer && args[1] != QLatin1String("sqlite")) {
            std::fprintf(stderr, "usage: startup [--engine sqlite|postgresql] [runs]\n");
            return 2;
        }
        args = args.mid(2);
    }
    const int runs = args.isEmpty() ? 15 : std::max(1, args[0].toInt());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) &&
        !env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    if (onServer) {
        return CompareServerCardFiles(QStringLiteral(ZARVO_INSTALL_DIR), runs, env);
    }
    QTemporaryDir dir;
    if (!dir.isValid() || !CopyInstallation(QStringLiteral(ZARVO_INSTALL_DIR), dir.path(),
                                            QStringLiteral(ZARVO_PROBE_PATH))) {
        std::fprintf(stderr, "startup: cannot copy the installation folder\n");
        return 2;
    }
    const QString program = dir.filePath(QStringLiteral("zarvog"));
    const QString bare = QStringLiteral(ZARVO_BARE_PATH);
    const QString platform = env.value(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    // One unmeasured run of each fills the page cache.
    if (!Measure(program, env) || !Measure(bare, env)) {
        return 2;
    }
    std::vector<double> programMs, bareMs, programMb, bareMb;
    for (int i = 0; i < runs; ++i) {
        const auto a = Measure(program, env);
        const auto b = Measure(bare, env);
        if (!a || !b) {
            return 2;
        }
        programMs.push_back(a->ms);
        programMb.push_back(a->rssMb);
        bareMs.push_back(b->ms);
        bareMb.push_back(b->rssMb);
    }
    const double ratio = Median(programMs) / Median(bareMs);
    std::printf(
        "startup (%s, median of %d runs): process start to first paint of the main window\n",
        qPrintable(platform), runs);
    std::printf("  zarvog      %7.1f ms  %6.1f MB resident\n", Median(programMs),
                Median(programMb));
    std::printf("  bare Qt     %7.1f ms  %6.1f MB resident\n", Median(bareMs), Median(bareMb));
    std::printf("  time ratio %.2f (target <= %.1f), memory ratio %.2f\n", ratio, kTarget,
                Median(programMb) / Median(bareMb));
    return ratio <= kTarget ? 0 : 1;
}
