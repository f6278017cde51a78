/*
 * Chooses menu access keys. WithAccessKeys keeps every '&' key a text already has, then gives each
 * remaining text the first free candidate character: word starts the other texts do not share come
 * first, then any other typeable character. ApplyTo gathers the named actions of one menu or menu
 * bar, runs WithAccessKeys over their texts together and writes back only the texts that changed.
 * The GiveAccessKeys overloads call ApplyTo and recurse into each submenu, so keys are unique only
 * within one list of items.
 */
#include "app/AccessKeys.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <functional>

namespace zarvo {

namespace {
// One key press types it: an accented letter needs the dead key first.
bool Typeable(QChar c) {
    // A precomposed accented letter has a canonical decomposition and is refused; a digit or a
    // plain letter passes.
    return c.isLetterOrNumber() && c.decompositionTag() == QChar::NoDecomposition;
}

QStringList Words(const QString& text) {
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Candidate positions in `text`, best first.
QList<qsizetype> Candidates(const QString& text, const QSet<QString>& sharedWords) {
    QList<qsizetype> first;
    QList<qsizetype> rest;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!Typeable(text[i])) {
            continue;
        }
        const bool wordStart = i == 0 || text[i - 1] == QLatin1Char(' ');
        // The word runs from i to the next space; it is only looked at when i starts a word.
        const QString word = text.mid(i).section(QLatin1Char(' '), 0, 0);
        (wordStart && !sharedWords.contains(word) ? first : rest).append(i);
    }
    // Word starts come before every other position, each group in text order. For "Save file"
    // beside "Open file", S comes first, and the letters of the shared word "file" appear only
    // among the rest.
    return first + rest;
}

// Words that appear in more than one of the texts tell none of them apart.
QSet<QString> SharedWords(const QStringList& texts) {
    QSet<QString> seen;
    QSet<QString> shared;
    for (const QString& text : texts) {
        const QStringList words = Words(text);
        // Each text's words are de-duplicated first, so a word repeated within one text does not
        // count as shared.
        for (const QString& word : QSet<QString>(words.begin(), words.end())) {
            if (seen.contains(word)) {
                shared.insert(word);
            }
            seen.insert(word);
        }
    }
    return shared;
}

void ApplyTo(const QList<QAction*>& actions, const std::function<QString(QAction*)>& textOf,
             const std::function<void(QAction*, const QString&)>& setText) {
    QList<QAction*> named;
    QStringList texts;
    for (QAction* a : actions) {
        // Separators and empty texts get no key; named and texts stay index-aligned with the
        // result of WithAccessKeys.
        if (!a->isSeparator() && !textOf(a).isEmpty()) {
            named << a;
            texts << textOf(a);
        }
    }
    const QStringList keyed = WithAccessKeys(texts);
    for (qsizetype i = 0; i < named.size(); ++i) {
        if (keyed[i] != texts[i]) {
            setText(named[i], keyed[i]);
        }
    }
}
} // namespace

QChar AccessKeyOf(const QString& text) {
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&')) {
            continue;
        }
        if (text[i + 1] != QLatin1Char('&')) {
            return text[i + 1].toUpper();
        }
        // The second '&' of a pair is skipped: "Save && &Quit" yields Q, and a lone '&' at the
        // very end yields no key.
        ++i; // "&&"
    }
    return QChar();
}

QStringList WithAccessKeys(const QStringList& texts) {
    QSet<QChar> used;
    // Existing keys are collected first, so a new key cannot take one that a later text already
    // owns.
    for (const QString& text : texts) {
        if (const QChar key = AccessKeyOf(text); !key.isNull()) {
            used.insert(key);
        }
    }
    const QSet<QString> shared = SharedWords(texts);
    QStringList result;
    for (const QString& text : texts) {
        QString keyed = text;
        if (AccessKeyOf(text).isNull()) {
            for (qsizetype i : Candidates(text, shared)) {
                // Keys compare in upper case, so 'a' and 'A' clash: once "Save file" has taken S,
                // "Send file" falls back to its e and becomes "S&end file".
                const QChar key = text[i].toUpper();
                if (!used.contains(key)) {
                    used.insert(key);
                    keyed.insert(i, QLatin1Char('&'));
                    break;
                }
            }
        }
        result << keyed;
    }
    return result;
}

void GiveAccessKeys(QMenu* menu) {
    ApplyTo(
        menu->actions(), [](QAction* a) { return a->text(); },
        [](QAction* a, const QString& text) { a->setText(text); });
    for (QAction* a : menu->actions()) {
        if (QMenu* submenu = a->menu()) {
            // Each submenu's items are keyed among themselves, independently of their parent menu.
            GiveAccessKeys(submenu);
        }
    }
}

void GiveAccessKeys(QMenuBar* bar) {
    ApplyTo(
        bar->actions(), [](QAction* a) { return a->text(); },
        [](QAction* a, const QString& text) {
            if (QMenu* menu = a->menu()) {
                // A menu's bar entry is retitled through its QMenu, since the entry shows the
                // menu's title.
                menu->setTitle(text);
            } else {
                a->setText(text);
            }
        });
    for (QAction* a : bar->actions()) {
        if (QMenu* menu = a->menu()) {
            GiveAccessKeys(menu);
        }
    }
}

} // namespace zarvo
