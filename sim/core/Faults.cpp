/*
 * Parses the --fault text form into a Fault, prints a Fault back as text, and decides whether a
 * fault applies to a given request. Parse splits off the @WHEN part first and then the =ARG part,
 * finds the kind in kKinds, checks the argument for that kind, and turns each comma-separated WHEN
 * term into a RequestTerm through CommandFromName and ParseRange. Applies tests those terms
 * against a request's overall number and its number among requests of its own command. ToString
 * uses the same tables, so a parsed fault prints in a form that Parse accepts again.
 */
#include "sim/core/Faults.h"

#include <QStringList>

namespace zarvo::sim {

namespace {

// Pairs each FaultKind with its text name. Parse and ToString both scan kKinds from start to end,
// so a kind left out here can never be parsed and prints with no name.
struct KindName {
    FaultKind kind;
    const char* name;
};
constexpr KindName kKinds[] = {
    {FaultKind::Lost, "lost"},         {FaultKind::NoReply, "noreply"},
    {FaultKind::BadCheck, "badcheck"}, {FaultKind::Split, "split"},
    {FaultKind::Garbage, "garbage"},   {FaultKind::Delay, "delay"},
    {FaultKind::Drop, "drop"},         {FaultKind::DropAfter, "drop-after"},
    {FaultKind::Answer, "answer"},     {FaultKind::Corrupt, "corrupt"},
};

// Indexed by command byte. Slot 0 is nullptr because there is no command 0, and CommandFromName
// and CommandName only ever read slots 1 to 6.
constexpr const char* kCommandNames[] = {nullptr, "handshake",  "status",  "read",
                                         "write", "disconnect", "clearlog"};

// Zero is rejected along with text that is not a number, because requests are counted from 1; so
// "0" and "0-5" both fail to parse.
std::optional<std::uint64_t> Number(const QString& s) {
    bool ok = false;
    const qulonglong v = s.toULongLong(&ok, 10);
    if (!ok || v == 0) {
        return std::nullopt;
    }
    return v;
}

// "N", "N-M" or "N-".
bool ParseRange(const QString& s, RequestTerm& t) {
    // Only the first dash splits the text, so "3-4-5" leaves "4-5" as the end, and Number rejects
    // that.
    const qsizetype dash = s.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        const auto n = Number(s);
        if (!n) {
            return false;
        }
        t.first = t.last = *n;
        return true;
    }
    const auto first = Number(s.left(dash));
    if (!first) {
        return false;
    }
    t.first = *first;
    const QString rest = s.mid(dash + 1);
    if (rest.isEmpty()) {
        // An open end such as "7-" is stored as UINT64_MAX. ToString looks for that value to print
        // the trailing dash again.
        t.last = UINT64_MAX;
        return true;
    }
    const auto last = Number(rest);
    // A reversed range such as "5-3" is rejected, so first <= last holds for every term this
    // function fills.
    if (!last || *last < *first) {
        return false;
    }
    t.last = *last;
    return true;
}

// Unlike Number, this accepts 0, so delay=0 and a gap of 0 ms are valid.
bool ParseMs(const QString& s, std::chrono::milliseconds& out) {
    bool ok = false;
    const int v = s.toInt(&ok, 10);
    if (!ok || v < 0) {
        return false;
    }
    out = std::chrono::milliseconds(v);
    return true;
}

// Decimal, or hexadecimal after 0x.
std::optional<std::uint16_t> ParseAddress(const QString& s) {
    bool ok = false;
    // The 0x prefix is matched without regard to case, so "0X2A40" parses. Values above 0xFFFF are
    // rejected before they are narrowed to 16 bits.
    const uint v = s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? s.mid(2).toUInt(&ok, 16)
                                                                          : s.toUInt(&ok, 10);
    if (!ok || v > 0xFFFF) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(v);
}

} // namespace

std::optional<std::uint8_t> CommandFromName(const QString& name) {
    for (std::uint8_t c = 1; c <= 6; ++c) {
        if (name.compare(QLatin1String(kCommandNames[c]), Qt::CaseInsensitive) == 0) {
            return c;
        }
    }
    return std::nullopt;
}

const char* CommandName(std::uint8_t command) {
    return command >= 1 && command <= 6 ? kCommandNames[command] : "unknown";
}

// A term with a command matches only that command and is counted by nth. A term without one is
// counted by number. Example: for badcheck@read:2, the fifth request overall that is the second
// read has command 3 and nth 2, which lies in 2..2, so the fault applies.
bool Fault::Applies(std::uint64_t number, std::uint8_t command, std::uint64_t nth) const {
    if (when.empty()) {
        return true;
    }
    for (const RequestTerm& t : when) {
        if (t.command && *t.command != command) {
            continue;
        }
        const std::uint64_t n = t.command ? nth : number;
        if (n >= t.first && n <= t.last) {
            return true;
        }
    }
    return false;
}

std::optional<Fault> Fault::Parse(const QString& text, QString* error) {
    Fault f;
    QString what = text.trimmed();
    QString whenText;
    // The @ is split off before the =, so an argument cannot contain @. Everything after the first
    // @ is the WHEN text.
    if (const qsizetype at = what.indexOf(QLatin1Char('@')); at >= 0) {
        whenText = what.mid(at + 1);
        what = what.left(at);
    }
    QString arg;
    bool hasArg = false;
    if (const qsizetype eq = what.indexOf(QLatin1Char('=')); eq >= 0) {
        arg = what.mid(eq + 1);
        what = what.left(eq);
        hasArg = true;
    }
    // Writes through error without a null check, so callers must pass a valid pointer.
    auto fail = [&](const QString& why) {
        *error = QStringLiteral("fault \"%1\": %2").arg(text, why);
        return std::nullopt;
    };

    bool known = false;
    // The loop does not break early. The names are distinct, so at most one entry matches.
    for (const KindName& k : kKinds) {
        if (what.compare(QLatin1String(k.name), Qt::CaseInsensitive) == 0) {
            f.kind = k.kind;
            known = true;
        }
    }
    if (!known) {
        return fail(QStringLiteral("unknown kind \"%1\"").arg(what));
    }

    // An "=" with nothing after it still sets hasArg. So "lost=" is rejected, and "badcheck=" or
    // "split=" fail when their empty argument is checked.
    switch (f.kind) {
    case FaultKind::Lost:
    case FaultKind::NoReply:
    case FaultKind::Drop:
    case FaultKind::DropAfter:
        if (hasArg) {
            return fail(QStringLiteral("%1 takes no argument").arg(what));
        }
        break;
    case FaultKind::BadCheck:
        if (hasArg) {
            if (arg == QLatin1String("xor")) {
                f.corruptXor = true;
            } else if (arg != QLatin1String("sum")) {
                return fail(QStringLiteral("badcheck takes sum or xor"));
            }
        }
        break;
    case FaultKind::Split:
        if (hasArg) {
            QString n = arg;
            // "4/5" gives 4 pieces 5 ms apart. Without a slash the gap keeps its default of 10 ms,
            // and "/5" alone leaves an empty piece count, which fails.
            if (const qsizetype slash = arg.indexOf(QLatin1Char('/')); slash >= 0) {
                n = arg.left(slash);
                if (!ParseMs(arg.mid(slash + 1), f.gap)) {
                    return fail(QStringLiteral("the gap is a number of milliseconds"));
                }
            }
            bool ok = false;
            f.pieces = n.toInt(&ok, 10);
            if (!ok || f.pieces < 2 || f.pieces > 255) {
                return fail(QStringLiteral("split takes a number of pieces, 2 to 255"));
            }
        }
        break;
    case FaultKind::Garbage:
        if (hasArg) {
            const QByteArray bytes = QByteArray::fromHex(arg.toLatin1());
            // Comparing twice the decoded byte count with the text length rejects any text that
            // did not decode as two hexadecimal characters per byte.
            if (arg.isEmpty() || arg.size() % 2 != 0 || bytes.size() * 2 != arg.size()) {
                return fail(QStringLiteral("garbage takes bytes in hexadecimal, such as 00AA13"));
            }
            f.garbage.assign(bytes.begin(), bytes.end());
        }
        break;
    case FaultKind::Delay:
        if (!hasArg || !ParseMs(arg, f.delay)) {
            return fail(QStringLiteral("delay takes a number of milliseconds: delay=MS"));
        }
        break;
    case FaultKind::Answer: {
        bool ok = false;
        const int v = arg.toInt(&ok, 10);
        // When there is no argument, arg is empty and toInt fails; the hasArg test rejects that
        // case anyway.
        if (!hasArg || !ok || v < 0 || v > 255) {
            return fail(QStringLiteral("answer takes the answer byte, 0 to 255: answer=N"));
        }
        f.answer = static_cast<std::uint8_t>(v);
        break;
    }
    case FaultKind::Corrupt: {
        const auto address = hasArg ? ParseAddress(arg) : std::nullopt;
        if (!address) {
            return fail(
                QStringLiteral("corrupt takes a device address, 0 to 0xFFFF: corrupt=ADDR"));
        }
        f.address = *address;
        break;
    }
    }

    // Tells apart no @ at all (whenText stays null, so every request is chosen) from a trailing @
    // with nothing after it (empty text, which is an error).
    if (!whenText.isNull()) {
        if (whenText.isEmpty()) {
            return fail(QStringLiteral("nothing after @"));
        }
        // An empty term, as in "2,,5", is neither a command nor a number, so it is reported as
        // bad.
        for (const QString& term : whenText.split(QLatin1Char(','))) {
            RequestTerm t;
            const qsizetype colon = term.indexOf(QLatin1Char(':'));
            const QString cmd = colon >= 0 ? term.left(colon) : term;
            // A bare command name such as "read" keeps the defaults first = 1 and last =
            // UINT64_MAX, which means every read.
            if (const auto c = CommandFromName(cmd)) {
                t.command = c;
                if (colon >= 0 && !ParseRange(term.mid(colon + 1), t)) {
                    return fail(
                        QStringLiteral("\"%1\": expected %2:N, %2:N-M or %2:N-").arg(term, cmd));
                }
            } else if (colon >= 0 || !ParseRange(term, t)) {
                return fail(QStringLiteral("\"%1\" is neither a request number or range nor a "
                                           "command (handshake, status, read, write, disconnect, "
                                           "clearlog)")
                                .arg(term));
            }
            f.when.push_back(t);
        }
    }
    return f;
}

QString Fault::ToString() const {
    QString s;
    for (const KindName& k : kKinds) {
        if (k.kind == kind) {
            s = QLatin1String(k.name);
        }
    }
    switch (kind) {
    case FaultKind::BadCheck:
        s += corruptXor ? QStringLiteral("=xor") : QStringLiteral("=sum");
        break;
    case FaultKind::Split:
        // The gap is always printed, so a default split prints as "split=2/10".
        s += QStringLiteral("=%1/%2").arg(pieces).arg(gap.count());
        break;
    case FaultKind::Garbage:
        s += QLatin1Char('=') +
             QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(garbage.data()),
                                            static_cast<qsizetype>(garbage.size()))
                                     .toHex()
                                     .toUpper());
        break;
    case FaultKind::Delay:
        s += QStringLiteral("=%1").arg(delay.count());
        break;
    case FaultKind::Answer:
        s += QStringLiteral("=%1").arg(answer);
        break;
    case FaultKind::Corrupt:
        // The address is printed as four uppercase hexadecimal digits, such as 0x2A40, which
        // ParseAddress reads back.
        s += QStringLiteral("=0x") +
             QStringLiteral("%1").arg(address, 4, 16, QLatin1Char('0')).toUpper();
        break;
    default:
        break;
    }
    QStringList terms;
    for (const RequestTerm& t : when) {
        QString range = QString::number(t.first);
        if (t.last == UINT64_MAX) {
            range += QLatin1Char('-');
        } else if (t.last != t.first) {
            range += QStringLiteral("-%1").arg(t.last);
        }
        if (!t.command) {
            terms << range;
        } else if (t.first == 1 && t.last == UINT64_MAX) {
            terms << QLatin1String(CommandName(*t.command));
        } else {
            terms << QStringLiteral("%1:%2").arg(QLatin1String(CommandName(*t.command)), range);
        }
    }
    if (!terms.isEmpty()) {
        s += QLatin1Char('@') + terms.join(QLatin1Char(','));
    }
    return s;
}

} // namespace zarvo::sim
