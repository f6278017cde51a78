/*
 * Checks the code page 1253 conversions both ways with table-driven Qt tests. Known strings must
 * encode to given bytes and decode back, characters outside the code page must make encoding fail,
 * and unassigned bytes decode as U+FFFD.
 */
#include "base/CodePage1253.h"

#include <QTest>

using namespace zarvo;

class TestCodePage : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("ascii") << QStringLiteral("ZARVO 12") << QByteArray("ZARVO 12");
        QTest::newRow("greek capitals and small")
            << QStringLiteral("ΑΒΓ αβγ ΩΆά")
            << QByteArray("\xC1\xC2\xC3\x20\xE1\xE2\xE3\x20\xD9\xA2\xDC");
        QTest::newRow("final sigma and euro") << QStringLiteral("ς€") << QByteArray("\xF2\x80");
        // An empty string must still yield a value, an empty byte array, and not an empty
        // optional.
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void roundTrip() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        // Encoding, decoding and FitsCp1253 are checked together on each row, so the three must
        // agree.
        const std::optional<QByteArray> out = ToCp1253(text);
        QVERIFY(out.has_value());
        QCOMPARE(*out, bytes);
        QCOMPARE(FromCp1253(bytes), text);
        QVERIFY(FitsCp1253(text));
    }

    void refusesWhatTheCodePageLacks_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("cyrillic") << QStringLiteral("ЖAB");
        QTest::newRow("chinese") << QStringLiteral("A中");
        QTest::newRow("emoji") << QStringLiteral("😀");
        // Polytonic Greek lies outside the monotonic code page, so even a Greek letter can be
        // refused.
        QTest::newRow("polytonic greek") << QStringLiteral("ἀ");
    }
    void refusesWhatTheCodePageLacks() {
        QFETCH(QString, text);
        QVERIFY(!ToCp1253(text).has_value());
        QVERIFY(!FitsCp1253(text));
    }

    void unassignedBytesShowAsReplacement() {
        // 0xAA and 0xD2 have no character in code page 1253.
        QCOMPARE(FromCp1253(QByteArray("A\xAA\xD2"
                                       "B")),
                 QStringLiteral("A\uFFFD\uFFFDB"));
    }
};

// The conversions need no application object.
QTEST_APPLESS_MAIN(TestCodePage)
#include "test_codepage.moc"
