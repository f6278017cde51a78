// The file name every export proposes: the dialog's name, the client and the
// date, in the user's documents folder, with nothing a file name cannot hold.
#include "base/ExportFileName.h"

#include <QDir>
#include <QStandardPaths>
#include <QTest>

using namespace zarvo;

class TestExportNames : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the dialog's default name, the client text and the expected file name for a
    // fixed date; the path must be that name inside the documents folder.
    void proposedName_data() {
        QTest::addColumn<QString>("defaultName");
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("expected");
        QTest::newRow("events") << QStringLiteral("συμβάντα.csv")
                                << ClientName(QStringLiteral("Παπαδόπουλος"),
                                              QStringLiteral("Νίκος"))
                                << QStringLiteral("συμβάντα - Παπαδόπουλος Νίκος - 2026-12-17.csv");
        QTest::newRow("report") << QStringLiteral("συμβάντα.pdf") << QStringLiteral("ΚΑΦΕ Η ΩΡΑ")
                                << QStringLiteral("συμβάντα - ΚΑΦΕ Η ΩΡΑ - 2026-12-17.pdf");
        // A padded surname with no first name leaves only the trimmed surname, with no extra
        // space.
        QTest::newRow("template, no first name")
            << QStringLiteral("πρότυπο.json") << ClientName(QStringLiteral(" Ιωάννου "), QString())
            << QStringLiteral("πρότυπο - Ιωάννου - 2026-12-17.json");
        // An empty client drops that part together with its " - " separator.
        QTest::newRow("no client") << QStringLiteral("συμβάντα.csv") << QString()
                                   << QStringLiteral("συμβάντα - 2026-12-17.csv");
        // The slash, the colon and both double quotes each become an underscore, while dots and
        // spaces stay.
        QTest::newRow("slashes and colons")
            << QStringLiteral("συμβάντα.csv") << QStringLiteral("Α/Β Ο.Ε.: \"Κέντρο\"")
            << QStringLiteral("συμβάντα - Α_Β Ο.Ε._ _Κέντρο_ - "
                              "2026-12-17.csv");
        // The newline and the tab each become an underscore: two characters, two underscores.
        QTest::newRow("line break and tab")
            << QStringLiteral("συμβάντα.csv") << QStringLiteral("Νίκος\n\tΠαπάς")
            << QStringLiteral("συμβάντα - Νίκος__Παπάς - 2026-12-17.csv");
        // A client made of dots and slashes cannot climb out of the folder, because the slash
        // becomes an underscore.
        QTest::newRow("only a path") << QStringLiteral("συμβάντα.csv") << QStringLiteral("../..")
                                     << QStringLiteral("συμβάντα - .._.. - 2026-12-17.csv");
    }

    void proposedName() {
        QFETCH(QString, defaultName);
        QFETCH(QString, client);
        QFETCH(QString, expected);
        const QString path = ProposedExportPath(defaultName, client, QDate(2026, 12, 17));
        const QString documents =
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // An empty documents location would make the comparison meaningless, so it must be set.
        QVERIFY(!documents.isEmpty());
        QCOMPARE(path, QDir(documents).filePath(expected));
    }
};

QTEST_APPLESS_MAIN(TestExportNames)
#include "test_export_names.moc"
