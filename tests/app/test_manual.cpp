// The user manual: opened from the menu in a window of the program, a clear box
// when it is missing, and a page whose every link and picture is there.
#include "app/MainWindow.h"
#include "app/ManualWindow.h"
#include "base/strings/Text.h"
#include "support/ScriptedMessageService.h"
#include "support/WindowParts.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

using namespace zarvo;
using test::Part;

namespace {
// Computed when the test binary loads, so it follows the language in effect at that moment; the
// per-language test calls ManualFileIn again after switching.
const QString kInstalledManual = ManualFileIn(QStringLiteral(ZARVO_INSTALL_DIR));
const QString kTitle = QStringLiteral("ZarvoG – Εγχειρίδιο χρήσης");
const QString kEnglishTitle = QStringLiteral("ZarvoG – User Manual");

// Every anchor name, link target and picture of the page as the browser reads it.
struct PageParts {
    QSet<QString> anchors;
    QStringList links;
    QStringList images;
};

// Walks every fragment of every block of the laid-out document. Anchor names go into a set for
// lookup, while links and images go into lists, so repeats are kept.
PageParts PartsOf(const QTextDocument& doc) {
    PageParts parts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames()) {
                parts.anchors.insert(name);
            }
            if (!format.anchorHref().isEmpty()) {
                parts.links << format.anchorHref();
            }
            if (format.isImageFormat()) {
                parts.images << format.toImageFormat().name();
            }
        }
    }
    return parts;
}
} // namespace

Q_DECLARE_METATYPE(zarvo::str::Language)

class TestManual : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<test::ScriptedMessageService> messages_;

    // Each window is built from a settings file in this test's temporary directory only, then
    // given the manual path under test.
    std::unique_ptr<MainWindow> Open(const QString& manual) {
        auto w =
            std::make_unique<MainWindow>(IniFile(dir_->filePath(QStringLiteral("zarvog.ini"))));
        w->SetManualFile(manual);
        w->show();
        return w;
    }

private slots:
    // A fresh directory and a fresh scripted message service for each test; the checks read the
    // service's list of shown boxes.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        messages_ = std::make_unique<test::ScriptedMessageService>();
    }
    void cleanup() {
        messages_.reset();
        dir_.reset();
    }

    void menuOpensTheManualInAWindow() {
        auto w = Open(kInstalledManual);
        Part<QAction>(*w, "mnuManual")->trigger();
        ManualWindow* manual = w->Manual();
        QVERIFY(manual->isVisible());
        QCOMPARE(manual->objectName(), QStringLiteral("FManual"));
        QCOMPARE(manual->windowTitle(), kTitle);
        QVERIFY(manual->txtManual->toPlainText().contains(QStringLiteral("Πρώτα βήματα")));
        QVERIFY(messages_->shown.isEmpty());
        // Opened again, the same window comes forward.
        manual->close();
        Part<QAction>(*w, "mnuManual")->trigger();
        // The same pointer comes back: the window is reused, not rebuilt.
        QCOMPARE(w->Manual(), manual);
        QVERIFY(manual->isVisible());
    }

    void missingManualSaysWhereItWasLookedFor() {
        // A path inside a fresh temporary directory, so the file never exists.
        const QString missing = dir_->filePath(QStringLiteral("Manual/index.html"));
        auto w = Open(missing);
        Part<QAction>(*w, "mnuManual")->trigger();
        QCOMPARE(messages_->Captions(), QStringList{QStringLiteral("Εγχειρίδιο χρήσης")});
        QCOMPARE(messages_->shown.first().icon, BoxIcon::Error);
        QVERIFY(messages_->shown.first().text.contains(missing));
        // Only the error box appears; the manual window stays hidden.
        QVERIFY(!w->Manual()->isVisible());
    }

    // The page laid out beside the program: UTF-8, its title, and every link
    // inside the page and every picture resolve.
    void everyLinkAndPictureResolves_data() {
        QTest::addColumn<str::Language>("language");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("title");
        QTest::newRow("Greek") << str::Language::Greek << QStringLiteral("index.html") << kTitle;
        QTest::newRow("English") << str::Language::English << QStringLiteral("index.en.html")
                                 << kEnglishTitle;
    }
    void everyLinkAndPictureResolves() {
        QFETCH(str::Language, language);
        QFETCH(QString, fileName);
        QFETCH(QString, title);
        str::SetLanguage(language);
        // Greek is restored even when a check returns early, so later tests see the default
        // language.
        const auto greekAgain = qScopeGuard([] { str::SetLanguage(str::Language::Greek); });
        const QString manual = ManualFileIn(QStringLiteral(ZARVO_INSTALL_DIR));
        QCOMPARE(QFileInfo(manual).fileName(), fileName);
        QFile file(manual);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(manual));
        const QByteArray bytes = file.readAll();
        // The bytes are decoded apart from the browser, so invalid UTF-8 shows up through hasError
        // and cannot pass unnoticed.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString html = utf8(bytes);
        QVERIFY(!utf8.hasError());

        QTextBrowser browser;
        browser.setSource(QUrl::fromLocalFile(manual));
        QCOMPARE(browser.documentTitle(), title);
        const PageParts parts = PartsOf(*browser.document());
        // More than ten links guards against a page that failed to load and therefore has no links
        // to check.
        QVERIFY(parts.links.size() > 10);
        QStringList broken;
        for (const QString& link : parts.links) {
            const QUrl url(link);
            // A link with any scheme is skipped, so only scheme-less links are checked.
            if (!url.scheme().isEmpty()) {
                continue; // outside the program: a web address
            }
            // A "#name" link must name an anchor in the page. Any other link is resolved against
            // the manual's folder, and only its path must be a file; a fragment after the path is
            // not checked.
            if (link.startsWith(QLatin1Char('#'))) {
                if (!parts.anchors.contains(url.fragment())) {
                    broken << link;
                }
            } else if (!QFileInfo(QFileInfo(manual).dir(), url.path()).isFile()) {
                broken << link;
            }
        }
        for (const QString& image : parts.images) {
            // Loaded through the browser, so relative picture names resolve the way the page
            // displays them; a null result means the picture is missing.
            if (browser.loadResource(QTextDocument::ImageResource, QUrl(image)).isNull()) {
                broken << image;
            }
        }
        // A name given twice sends a link to the wrong place.
        QStringList ids;
        // Scans the raw HTML for id and name attributes that follow whitespace; the anchor set
        // above cannot show duplicates because it is a set.
        const QRegularExpression id(QStringLiteral("\\s(?:id|name)=\"([^\"]+)\""));
        for (auto m = id.globalMatch(html); m.hasNext();) {
            const QString name = m.next().captured(1);
            if (ids.contains(name)) {
                broken << QStringLiteral("twice: ") + name;
            }
            ids << name;
        }
        // All broken links, pictures and repeated names are reported in one message.
        QVERIFY2(broken.isEmpty(), qPrintable(broken.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(TestManual)
#include "test_manual.moc"
