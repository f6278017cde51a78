#pragma once
// What the card-file benchmark measures alike on both engines: the clients'
// names, the find keystrokes, the timing and the summary of a series.

#include "base/MessageService.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

class QRandomGenerator;

namespace zarvo::bench {

// No box may appear during a run; one that does is printed and answered.
class PrintingMessages : public MessageService {
public:
    BoxAnswer Show(const BoxRequest& r) override;
    int shown = 0;
};

// A last name as people type them: mostly Greek, some in capitals, some Latin.
QString LastName(QRandomGenerator& r);
QString FirstName(QRandomGenerator& r);

struct Figures {
    double median = 0;
    double p95 = 0;
};
Figures Summarise(std::vector<double> ms);

// Wall time of `work` in ms; its CPU time is added to `cpu` when given. On a loaded
// machine the wall time also holds the time the thread waited for a core.
double Time(const std::function<void()>& work, std::vector<double>* cpu = nullptr);

// The find dialog's keystrokes: Greek typed in lower case, capitals, Latin, one to
// four letters, as a person narrows a search.
inline constexpr const char* kPrefixes[] = {
    "π",   "πα",  "παπ", "παπα", "κ",   "κω",  "κων", "γεω", "ι",   "ιω",   "νικ",
    "αλε", "βασ", "δημ", "σ",    "στα", "ΜΙΧ", "ΧΡΙ", "θεο", "ευα", "λαμπ", "ζα",
    "φ",   "m",   "mü",  "o'",   "smi", "ro",  "nov", "du",  "ψ",   "ωμ"};
inline constexpr std::size_t kPrefixCount = std::size(kPrefixes);
inline constexpr int kRounds = 5;

// The creations and deletions timed at each size.
inline constexpr int kRepeats = 15;

QString LoadAverage();

} // namespace zarvo::bench
