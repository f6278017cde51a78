// Time from process start to the main window's first paint, and resident
// memory then: the program (as main() starts it, from a copy of the
// installation folder) beside a bare Qt main window, both run the same way.
// Usage: startup [runs]   (default 15; offscreen unless DISPLAY is set)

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

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 15;
    QTemporaryDir dir;
    if (!dir.isValid() || !CopyInstallation(QStringLiteral(ZARVO_INSTALL_DIR), dir.path(),
                                            QStringLiteral(ZARVO_PROBE_PATH))) {
        std::fprintf(stderr, "startup: cannot copy the installation folder\n");
        return 2;
    }
    const QString program = dir.filePath(QStringLiteral("zarvog"));
    const QString bare = QStringLiteral(ZARVO_BARE_PATH);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (!env.contains(QStringLiteral("DISPLAY")) &&
        !env.contains(QStringLiteral("QT_QPA_PLATFORM"))) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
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
