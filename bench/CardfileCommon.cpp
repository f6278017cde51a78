/*
 * Shared pieces of the card-file benchmark: fake client names drawn from small fixed lists with a
 * caller's random generator, a per-thread CPU clock, a timer that reports wall time and optionally
 * records CPU time, the median and p95 of a series, and the machine's load average.
 */
#include "CardfileCommon.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace zarvo::bench {

namespace {

const char* const kGreekStems[] = {
    "Παπαδ", "Κωνσταντιν", "Γεωργ",      "Ιωάνν",  "Νικολά",  "Αλεξί", "Βασιλεί", "Δημητρ",
    "Σταύρ", "Μιχαηλ",     "Χριστοδούλ", "Θεοδωρ", "Ευαγγέλ", "Λαμπρ", "Ζαχαρ",   "Φωτ"};
const char* const kGreekEnds[] = {"όπουλος", "άκης", "ίδης", "ίου", "άτος", "έας", "ούδης"};
const char* const kLatin[] = {"Müller", "O'Brien", "Smith", "Rossi", "Novak", "Dubois"};
const char* const kFirst[] = {"Νίκος", "Ελένη", "Άννα", "Γιώργος", "Μαρία", "Κώστας"};

// CLOCK_THREAD_CPUTIME_ID counts only the calling thread's CPU time, so work done in other
// processes, such as the server, is left out.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

} // namespace

BoxAnswer PrintingMessages::Show(const BoxRequest& r) {
    std::fprintf(stderr, "box: %s: %s\n", qPrintable(r.caption), qPrintable(r.text));
    ++shown;
    // Yes/No questions are answered Yes and every other box Ok, so a run never waits.
    return r.buttons == BoxButtons::YesNo || r.buttons == BoxButtons::YesNoCancel ? BoxAnswer::Yes
                                                                                  : BoxAnswer::Ok;
}

QString LastName(QRandomGenerator& r) {
    // One name in ten is Latin with a number from 0 to 999 appended, e.g. "Smith417".
    if (r.bounded(10) == 0) {
        return QString::fromUtf8(kLatin[r.bounded(6)]) + QString::number(r.bounded(1000));
    }
    QString name =
        QString::fromUtf8(kGreekStems[r.bounded(16)]) + QString::fromUtf8(kGreekEnds[r.bounded(7)]);
    // Stored as people type them: some in capitals, most as written.
    return r.bounded(3) == 0 ? name.toUpper() : name;
}

QString FirstName(QRandomGenerator& r) {
    return QString::fromUtf8(kFirst[r.bounded(6)]);
}

Figures Summarise(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    // The index is q times the count, truncated and clamped to the last element: with 75 samples
    // the median is element 37 and p95 is element 71; with one sample both are element 0.
    const auto at = [&ms](double q) {
        return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * double(ms.size())))];
    };
    return {at(0.5), at(0.95)};
}

double Time(const std::function<void()>& work, std::vector<double>* cpu) {
    const double c0 = ThreadCpuMs();
    QElapsedTimer t;
    t.start();
    work();
    const double wall = double(t.nsecsElapsed()) / 1e6;
    if (cpu) {
        cpu->push_back(ThreadCpuMs() - c0);
    }
    return wall;
}

QString LoadAverage() {
    QFile f(QStringLiteral("/proc/loadavg"));
    // "?\n" keeps the trailing line end that a read of /proc/loadavg would give.
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readLine()) : QStringLiteral("?\n");
}

} // namespace zarvo::bench
