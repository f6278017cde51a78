/*
 * Converts between the Greek event and parameter texts the table stores and the program's display
 * language. EventText picks what to store for a decoded row. ShownEvent and ShownParameter map a
 * stored Greek text to English through hashes built from the code table on first use, and pass
 * Greek through unchanged.
 */
#include "pages/monitoring/core/EventText.h"

#include "base/strings/Strings.h"
#include "pages/monitoring/core/EventCodes.h"

#include <QHash>

namespace zarvo::monitoring {

namespace {

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The English of what the decoder writes, by its Greek; built once, as the
// grid asks for every cell it paints.
const QHash<QString, QString>& EnglishEvents() {
    static const QHash<QString, QString> english = [] {
        QHash<QString, QString> h;
        for (const EventCode& e : EventCodes()) {
            // The hash is keyed by Greek text, and insert replaces an existing key, so if two
            // codes shared a Greek text the later code's English would win.
            h.insert(FromUtf8(e.text), FromUtf8(e.english));
        }
        return h;
    }();
    return english;
}

const QHash<QString, QString>& EnglishKinds() {
    static const QHash<QString, QString> english = [] {
        QHash<QString, QString> h;
        for (const ParameterKind& k : kParameterKinds) {
            h.insert(FromUtf8(k.text), FromUtf8(k.english));
        }
        return h;
    }();
    return english;
}

// The code inside a stored "unknown event" text, or a null string.
QString UnknownCode(const QString& stored) {
    // Splits the Greek unknown-event pattern around its %1, so that with the pattern "Άγνωστο
    // συμβάν (%1)" the code "1999" is cut out of "Άγνωστο συμβάν (1999)".
    const QString& pattern = str::UnknownEvent.Greek();
    const qsizetype at = pattern.indexOf(QStringLiteral("%1"));
    const QStringView before = QStringView(pattern).left(at);
    const QStringView after = QStringView(pattern).mid(at + 2);
    // The length check stops the middle count from going negative when the prefix and suffix would
    // overlap.
    if (stored.size() < before.size() + after.size() || !stored.startsWith(before) ||
        !stored.endsWith(after)) {
        return {};
    }
    return stored.mid(before.size(), stored.size() - before.size() - after.size());
}

} // namespace

QString EventText(const EventRow& row) {
    if (FindEventCode(row.code) == nullptr) {
        return str::UnknownEvent.Greek().arg(QString::fromStdString(row.code));
    }
    return QString::fromStdString(row.event);
}

QString ShownEvent(const QString& stored) {
    if (str::CurrentLanguage() == str::Language::Greek) {
        return stored;
    }
    if (const auto it = EnglishEvents().constFind(stored); it != EnglishEvents().constEnd()) {
        return *it;
    }
    const QString code = UnknownCode(stored);
    // An unknown code is rendered again through the current language's pattern. A stored text that
    // matches neither lookup is shown as it is.
    return code.isNull() ? stored : str::UnknownEvent.arg(code);
}

QString ShownParameter(const QString& stored) {
    if (str::CurrentLanguage() == str::Language::Greek) {
        return stored;
    }
    return EnglishKinds().value(stored, stored);
}

} // namespace zarvo::monitoring
