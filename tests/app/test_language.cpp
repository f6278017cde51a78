// The program in each of its languages: every text of the table has its English,
// the English holds no Greek and the Greek no Latin word outside the kept list,
// and the windows built in one language show nothing of the other.

#include "CardFileFixture.h"
#include "LatinWords.h"
#include "PaintedText.h"
#include "app/AboutBox.h"
#include "app/CompareWindow.h"
#include "app/MainWindow.h"
#include "base/IniFile.h"
#include "base/strings/LanguageChoice.h"
#include "base/strings/LanguageStrings.h"
#include "base/strings/Strings.h"
#include "db/ClientRecords.h"
#include "db/FactoryDefaults.h"
#include "db/ui/CardFileBoxes.h"
#include "db/ui/FindDialog.h"
#include "link/ui/SmsDialog.h"
#include "link/ui/WaitConnectionDialog.h"
#include "pages/monitoring/EventPrintPreview.h"
#include "pages/programming/HistoryRecorder.h"
#include "pages/programming/HistoryWindow.h"
#include "support/ScriptedMessageService.h"
#include "support/WindowParts.h"
#include "ui/PageFrame.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDateTime>
#include <QHeaderView>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <memory>

using namespace zarvo;
using str::Language;
using test::Part;

namespace {

// True for any character in the Greek and Coptic block (U+0370 to U+03FF) or in the Greek Extended
// block (U+1F00 to U+1FFF), so accented and polytonic letters count as well.
bool HasGreek(const QString& text) {
    static const QRegularExpression greek(
        QStringLiteral("[\\x{0370}-\\x{03FF}\\x{1F00}-\\x{1FFF}]"));
    return text.contains(greek);
}

// The Latin words of a text outside the kept list.
QStringList StrayLatin(const QString& text) {
    // Only ASCII letters make up words; digits and punctuation split them, so "COM1" yields the
    // word "COM".
    static const QRegularExpression word(QStringLiteral("[A-Za-z]+"));
    QStringList stray;
    // Every match missing from the kept list is returned, repeats included; an empty result means
    // the text passes.
    for (const QRegularExpressionMatch& m : word.globalMatch(text)) {
        if (!test::kLatinWords.contains(m.captured())) {
            stray << m.captured();
        }
    }
    return stray;
}

QStringList Placeholders(const QString& text) {
    // A marker is one digit long, so "%10" is read as "%1".
    static const QRegularExpression marker(QStringLiteral("%[1-9]"));
    QStringList found;
    for (const QRegularExpressionMatch& m : marker.globalMatch(text)) {
        found << m.captured();
    }
    // Sorting and removing duplicates compares the set of markers, so the two languages may order
    // or repeat them differently: "%2 %1 %1" and "%1 %2" both give ["%1", "%2"].
    found.sort();
    found.removeDuplicates();
    return found;
}

// What a widget shows or says of itself, children left out.
QStringList OwnTexts(QWidget* w) {
    QStringList texts = test::PaintedTexts(w);
    // Empty texts from unset tooltips and names are kept here; ShownTexts drops them.
    texts << w->toolTip() << w->accessibleName() << w->accessibleDescription();
    if (w->isWindow()) {
        // Only a window is asked for its title, since a child widget's title is never shown.
        texts << w->windowTitle();
    }
    if (auto* view = qobject_cast<QTableView*>(w); view && view->model()) {
        const QAbstractItemModel* model = view->model();
        for (int c = 0; c < model->columnCount(); ++c) {
            // Hidden columns are skipped, so their headers are not checked.
            if (!view->isColumnHidden(c)) {
                texts << model->headerData(c, Qt::Horizontal).toString();
            }
        }
    }
    return texts;
}

QStringList MenuTexts(const QList<QAction*>& actions) {
    QStringList texts;
    for (QAction* a : actions) {
        // Mnemonic '&' markers are removed, so "&File" counts as "File".
        texts << QString(a->text()).remove(QLatin1Char('&')) << a->toolTip();
        if (a->menu()) {
            // Submenus are walked recursively, so the text of every nested item is gathered.
            texts << MenuTexts(a->menu()->actions());
        }
    }
    return texts;
}

// Controls that show the machine's data, such as its serial ports' names.
bool ShowsData(const QWidget* w) {
    // The walk goes up the parent chain, so a port combo box's own list and editor are left out
    // along with it.
    for (; w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("cmbComPort")) {
            return true;
        }
    }
    return false;
}

// Every text the window shows, each tab of each tab widget in turn.
QStringList ShownTexts(QWidget* root) {
    QStringList texts;
    // Only visible tab widgets are walked; a tab widget on a page that is not shown is reached
    // when that page is made current.
    for (QTabWidget* tabs : root->findChildren<QTabWidget*>()) {
        if (!tabs->isVisible()) {
            continue;
        }
        for (int i = 0; i < tabs->count(); ++i) {
            // Making each tab current shows its page, so the visibility check below also reaches
            // the controls of tabs that were hidden; after the loop each tab widget is left on its
            // last tab.
            tabs->setCurrentIndex(i);
            for (QWidget* w : tabs->widget(i)->findChildren<QWidget*>()) {
                if (w->isVisible() && !ShowsData(w)) {
                    texts << OwnTexts(w);
                }
            }
        }
    }
    // The root and its visible children are gathered after the tab walk, so texts of each widget's
    // last tab are collected twice, and removeDuplicates merges them.
    texts << OwnTexts(root);
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isVisible() && !ShowsData(w)) {
            texts << OwnTexts(w);
        }
    }
    // Actions on the window itself and on each menu bar carry texts that no painted widget shows.
    texts << MenuTexts(root->actions());
    for (QMenuBar* bar : root->findChildren<QMenuBar*>()) {
        texts << MenuTexts(bar->actions());
    }
    // Drops the empty texts that OwnTexts gathered from unset tooltips, names and titles.
    texts.removeAll(QString());
    texts.removeDuplicates();
    return texts;
}

// The texts of `shown` that do not belong to `language`.
QStringList Foreign(const QStringList& shown, Language language) {
    QStringList foreign;
    for (const QString& text : shown) {
        if (text == str::LanguageGreek) {
            continue; // the language menu names each language in itself
        }
        // An English text fails on any Greek letter; a Greek text fails on any Latin word outside
        // the kept list.
        if (language == Language::English ? HasGreek(text) : !StrayLatin(text).isEmpty()) {
            foreign << text;
        }
    }
    return foreign;
}

} // namespace

// Lets the language be a QTest data column.
Q_DECLARE_METATYPE(zarvo::str::Language)

class TestLanguage : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ScriptedMessageService> messages_;

private slots:
    void init() { messages_ = std::make_unique<test::ScriptedMessageService>(); }
    void cleanup() {
        // Each test ends with the language set back to Greek, so a test that switched to English
        // cannot affect the next one.
        str::SetLanguage(Language::Greek);
        messages_.reset();
    }

    // Box titles and texts come only from the table, so the table is checked whole.
    void everyTextHasBothLanguages() {
        QStringList faults;
        for (const str::TextPair& t : str::AllTexts()) {
            // A missing English text falls back to the Greek, and the Greek letters it carries
            // make the first check report it.
            const QString english = t.english.isEmpty() ? t.greek : t.english;
            if (HasGreek(english)) {
                faults << QStringLiteral("no English: ") + t.greek;
            }
            if (!StrayLatin(t.greek).isEmpty()) {
                faults << QStringLiteral("English in the Greek: ") + t.greek;
            }
            // Every placeholder of one language must also be in the other; otherwise one version
            // would drop an argument or show a bare marker.
            if (Placeholders(t.greek) != Placeholders(english)) {
                faults << QStringLiteral("placeholders differ: ") + t.greek +
                              QStringLiteral(" / ") + english;
            }
            // Both versions must break into the same number of lines.
            if (t.greek.count(QLatin1Char('\n')) != english.count(QLatin1Char('\n'))) {
                faults << QStringLiteral("lines differ: ") + english;
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void languageOfTheDesktop_data() {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<Language>("expected");
        const QString none;
        // Together the rows fix the order of precedence: a choice in the settings file beats the
        // environment; among the variables, LANGUAGE's list comes first, then LC_ALL, LC_MESSAGES
        // and LANG. Greek results when nothing names a language, and any language other than Greek
        // or English gives English.
        QTest::newRow("Greek desktop")
            << QStringList{"LANG=el_GR.UTF-8"} << none << Language::Greek;
        QTest::newRow("English desktop")
            << QStringList{"LANG=en_US.UTF-8"} << none << Language::English;
        QTest::newRow("another language")
            << QStringList{"LANG=de_DE.UTF-8"} << none << Language::English;
        QTest::newRow("nothing set") << QStringList{} << none << Language::Greek;
        QTest::newRow("messages over LANG")
            << QStringList{"LANG=en_GB.UTF-8", "LC_MESSAGES=el_GR.UTF-8"} << none
            << Language::Greek;
        QTest::newRow("LC_ALL over messages")
            << QStringList{"LC_MESSAGES=el_GR.UTF-8", "LC_ALL=en_US.UTF-8"} << none
            << Language::English;
        QTest::newRow("LANGUAGE list first")
            << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=el:en"} << none << Language::Greek;
        // When LANG names the C locale, LANGUAGE is passed over as well, so the Greek default
        // results.
        QTest::newRow("C names no language")
            << QStringList{"LANG=C.UTF-8", "LANGUAGE=en"} << none << Language::Greek;
        QTest::newRow("settings file over desktop")
            << QStringList{"LANG=el_GR.UTF-8"} << QStringLiteral("en") << Language::English;
        // The stored value is matched after trimming and without regard to case.
        QTest::newRow("settings file Greek")
            << QStringList{"LANG=en_US.UTF-8"} << QStringLiteral(" EL ") << Language::Greek;
        // An unknown stored value is ignored and the environment decides.
        QTest::newRow("unknown choice is the desktop's")
            << QStringList{"LANG=el_GR.UTF-8"} << QStringLiteral("fr") << Language::Greek;
    }
    void languageOfTheDesktop() {
        QFETCH(QStringList, environment);
        QFETCH(QString, chosen);
        QFETCH(Language, expected);
        QProcessEnvironment env;
        for (const QString& pair : environment) {
            // The split is at the first '='; section(..., 1) runs to the end, so a value that
            // itself holds '=' stays whole.
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        }
        QTemporaryDir dir;
        const IniFile settings(dir.filePath(QStringLiteral("zarvog.ini")));
        // Rows that carry the null string write no Language key at all.
        if (!chosen.isNull()) {
            QVERIFY(settings.WriteString(QStringLiteral("Program"), QStringLiteral("Language"),
                                         chosen));
        }
        QCOMPARE(str::ChosenLanguage(settings, env), expected);
    }

    void menuChoiceIsKeptForTheNextStart() {
        QTemporaryDir dir;
        const IniFile settings(dir.filePath(QStringLiteral("zarvog.ini")));
        MainWindow w(settings);
        auto* english = w.findChild<QAction*>(QStringLiteral("mnuLanguageEnglish"));
        QVERIFY(english);
        // The item for the running language, Greek, starts checked.
        QVERIFY(w.findChild<QAction*>(QStringLiteral("mnuLanguageGreek"))->isChecked());
        english->trigger();
        // The menu choice does not switch the running program: it only stores English for the next
        // start and says so in one box, in the language still running.
        QCOMPARE(str::CurrentLanguage(), Language::Greek);
        QCOMPARE(str::ChosenLanguage(settings, QProcessEnvironment()), Language::English);
        QCOMPARE(messages_->shown.size(), 1);
        QCOMPARE(messages_->shown.first().text, str::LanguageAtNextStart.Greek());
    }

    void windowsShowOneLanguage_data() {
        QTest::addColumn<Language>("language");
        QTest::newRow("Greek") << Language::Greek;
        QTest::newRow("English") << Language::English;
    }
    void windowsShowOneLanguage() {
        QFETCH(Language, language);
        // The language is set before any window below is built.
        str::SetLanguage(language);
        // Dates and numbers follow the desktop's locale, here one of that language.
        QLocale::setDefault(language == Language::Greek
                                ? QLocale(QLocale::Greek, QLocale::Greece)
                                : QLocale(QLocale::English, QLocale::UnitedStates));
        // The guard restores the system locale however the test ends, including after a failed
        // check.
        const auto systemLocale = qScopeGuard([] { QLocale::setDefault(QLocale::system()); });
        // Qt's own texts, as the program loads them.
        QTranslator qtGreek;
        if (language == Language::Greek) {
            // ZARVO_INSTALL_DIR is a build-time path; if the Qt catalogue cannot be loaded, Qt's
            // own English texts would appear in the Greek run, so the test stops here.
            QVERIFY(qtGreek.load(QStringLiteral("qt_el"),
                                 QStringLiteral(ZARVO_INSTALL_DIR "/translations")));
            QCoreApplication::installTranslator(&qtGreek);
        }
        test::CardFile card;
        db::CardFileBoxes user;
        db::DataModule data(card.Setup(), user);
        QVERIFY(data.Open());
        QStringList foreign;
        QStringList seen;
        // Shows the window, adds its texts to seen, and records each foreign text prefixed with
        // the window's object name.
        auto check = [&foreign, &seen, language](QWidget* window) {
            window->show();
            const QStringList shown = ShownTexts(window);
            seen << shown;
            for (const QString& t : Foreign(shown, language)) {
                foreign << window->objectName() + QStringLiteral(": ") + t;
            }
        };
        db::ClientRecords records(data, db::ReadFactoryDefaults(IniFile(card.SettingsFile())));
        // The client is inserted and saved before the main window opens, so the client page has a
        // record to show.
        QVERIFY(records.InsertClient(QDateTime::currentDateTime(), QLocale()));
        QVERIFY(data.Save());
        MainWindow w(IniFile(card.SettingsFile()), &data);
        w.show();
        for (ui::PageFrame* page : w.Pages()) {
            // Each page is made current in turn so that its controls are visible when the whole
            // window is walked.
            Part<QStackedWidget>(w, "pagMain")->setCurrentWidget(page);
            check(&w);
        }
        AboutBox about;
        check(&about);
        link::SmsDialog sms;
        check(&sms);
        link::WaitConnectionDialog wait([] { return false; });
        check(&wait);
        monitoring::EventPrintPreview preview;
        check(&preview);
        db::FindDialog find(data);
        check(&find);
        // The card against a blank device: every area differs.
        auto* compare = new CompareWindow(w, device::ProgrammingImage{});
        check(compare);
        programming::HistoryRecorder recorder(data, {}, {});
        programming::HistoryWindow history(data, recorder, {});
        check(&history);
        // A foreign text found on several pages is reported once.
        foreign.removeDuplicates();
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QLatin1Char('\n'))));
        // The walk reached the toolbar, a page's inner tab, the menus and the dialogs.
        for (const str::Text* t :
             {&str::tlbSendAll, &str::grbFunctionType, &str::mnuLanguage, &str::AboutCaption,
              &str::rdbTown, &str::CompareTitle, &str::HistoryTitle}) {
            QVERIFY2(seen.contains(t->Shown()), qPrintable(t->Shown()));
        }
    }
};

QTEST_MAIN(TestLanguage)
#include "test_language.moc"
