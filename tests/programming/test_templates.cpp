// Template files: what is written reads back as the same programming, and a file
// with one value its page would refuse gives nothing but the name of that field.

#include "base/strings/Strings.h"
#include "device/Template.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace zarvo;
using namespace zarvo::device;

namespace {

// Builds a Programming with values at the ends of their ranges, in every list and every kind of
// text. A field that is dropped or clipped on the way through a template then shows in the round
// trip.
Programming Filled() {
    Programming v;
    // Every ninth phone is filled, and its flags vary with the index. Phone 54, for example, gets
    // the flag true (54 is even), the first inner flag true (54 % 3 == 0) and the last inner flag
    // true (54 > 50).
    for (std::size_t i = 0; i < v.phones.size(); i += 9) {
        v.phones[i] = {
            QStringLiteral("69%1").arg(i), i % 2 == 0, {i % 3 == 0, true, false, i > 50}};
    }
    for (std::size_t t = 0; t < 4; ++t) {
        IoFields& io = v.ios[t];
        // Terminal types alternate 0, 1, 0, 1. Terminal 1 (type 1) is the one
        // writtenReadsBackTheSame reads back by its list name.
        io.ioType = static_cast<int>(t % 2);
        io.outActivationWay = 1;
        io.outLevel = 1;
        // 65535 is the same output pulse maximum that numberOnePastItsSpinnerIsRefused sets.
        io.outPulseDuration = 65535;
        io.outActivationConfirm = 2;
        io.outDeactivationConfirm = 1;
        io.inType = 2;
        io.inLevel = 1;
        // 255 matches the input trigger maximum in the spinner rows.
        io.inTriggerInterval = 255;
        io.inActiveNotice = 3;
        io.inInactiveNotice = 2;
        io.inForceGprs = true;
        // The SMS text is exactly kIoSmsMaxLength Greek letters long. One more character is
        // refused, and the written file must contain these letters as they are.
        io.sms[SmsInActiveNotice] = QString(kIoSmsMaxLength, QChar(u'Ω'));
    }
    for (std::size_t n = 0; n < 2; ++n) {
        StationFields& s = v.stations[n];
        // A 32-character address checks that long texts are not cut.
        s.ip1 = QString(32, QLatin1Char('a'));
        s.ip1Port = QStringLiteral("65535");
        // An empty second port must read back empty, not as a default.
        s.ip2Port = QString();
        // Station 2 reports by hours; station 1 by minutes, with hours kept aside.
        s.testMinutes = n == 1 ? 0 : 15;
        s.testHours = 3;
        // The key is 32 hexadecimal characters. The bad-key rows replace it with 8 characters, or
        // with a first character that is not hexadecimal.
        s.encryptionKey = QStringLiteral("C47E02B9F15D68A3E0B2749CD5F81A36");
        // Greek letters mixed with digits go through the template's text handling.
        s.clientCode = QStringLiteral("ΑΒΓ123");
        s.tggCode = QStringLiteral("999");
    }
    // A 20-character user name sits beside a short APN and password.
    v.sim = {QStringLiteral("internet"), QString(20, QLatin1Char('u')), QStringLiteral("PASS")};
    // One line-monitoring value sits at 99, the largest those spinners allow, and one at zero.
    v.line = {99, 0, 45};
    v.codes = {QStringLiteral("1234"), QStringLiteral("1111"), QStringLiteral("0000"), true};
    // Only callback set 1 is filled, so set 0 keeps its defaults. Its phones include a comma and a
    // 20-digit number, while a 21-digit number in a phones entry is refused.
    v.callback.sets[1] = {QStringLiteral("10.1.1.1"),
                          QStringLiteral("80"),
                          {QStringLiteral("2310,1"), QString(), QString(), QString(),
                           QStringLiteral("12345678901234567890")}};
    return v;
}

// The template is parsed back into a JSON object so that a test can edit one field and feed the
// result to ReadTemplate.
QJsonObject Root(const Programming& v) {
    return QJsonDocument::fromJson(WriteTemplate(v, QStringLiteral("1.0"))).object();
}

// Sets the value at a path like "terminals.1.sms.outActivation" (numbers index arrays).
QJsonValue Put(const QJsonValue& at, QStringList path, const QJsonValue& value) {
    // An empty path means this level is replaced by the value, which ends the recursion.
    if (path.isEmpty()) {
        return value;
    }
    const QString key = path.takeFirst();
    bool number = false;
    // A key that parses as an integer indexes an array. In "stations.0.mainPort", "0" picks the
    // first station.
    const int index = key.toInt(&number);
    if (number) {
        QJsonArray a = at.toArray();
        // Each level is a copy, so the changed child is stored into a copied parent and returned
        // upward. The whole root is rebuilt from the leaf to the top.
        a[index] = Put(a.at(index), path, value);
        return a;
    }
    QJsonObject o = at.toObject();
    o[key] = Put(o.value(key), path, value);
    return o;
}

// Returns an empty string when the template reads back without error, so a test looking for a
// field name in it fails.
QString Error(const QJsonObject& root) {
    const auto read = ReadTemplate(QJsonDocument(root).toJson());
    const auto* error = std::get_if<TemplateError>(&read);
    return error ? error->message : QString();
}

} // namespace

class TestTemplates : public QObject {
    Q_OBJECT
private slots:
    // The template must give back an equal Programming and keep its readable form.
    void writtenReadsBackTheSame() {
        const Programming v = Filled();
        const QByteArray file = WriteTemplate(v, QStringLiteral("1.0"));
        const auto read = ReadTemplate(file);
        QVERIFY(std::holds_alternative<Programming>(read));
        QCOMPARE(std::get<Programming>(read), v);
        // Readable: list entries and flags by name, texts as they are.
        const QJsonObject root = QJsonDocument::fromJson(file).object();
        QCOMPARE(root.value("format").toInt(), kTemplateFormat);
        // The program entry joins the program name with the version given to WriteTemplate.
        QCOMPARE(root.value("program").toString(), QStringLiteral("ZarvoG 1.0"));
        const QJsonObject t1 = root.value("terminals").toArray().at(1).toObject();
        QCOMPARE(t1.value("type").toString(), QStringLiteral("ΕΞΟΔΟΣ"));
        // List values are written as their names, not as indexes.
        QCOMPARE(t1.value("inType").toString(), QStringLiteral("DEOL"));
        // QJsonDocument writes non-ASCII text as UTF-8 without escapes, so the Greek letters
        // appear in the bytes.
        QVERIFY(file.contains("ΩΩΩ"));
    }

    // Each row takes a path into Filled's JSON, a value to put there, and a text the error message
    // must contain.
    void oneBadValueNamesItsField_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("named"); // expected inside the message
        auto row = [](const char* name, const char* path, const QJsonValue& v, const QString& n) {
            QTest::newRow(name) << QString::fromLatin1(path) << v << n;
        };
        row("five-digit access code", "accessCodes.accessCode", QStringLiteral("12345"),
            str::lblAccessCode);
        row("letters in the SMS code", "accessCodes.smsCode", QStringLiteral("12a4"),
            str::lblSMSCode);
        // 65536 is one more than the largest port.
        row("port out of range", "stations.0.mainPort", QStringLiteral("65536"),
            QStringLiteral("stations[0].mainPort"));
        row("port with letters", "callback.1.port", QStringLiteral("8o8"),
            QStringLiteral("callback[1].port"));
        row("short key", "stations.1.encryptionKey", QStringLiteral("C47E02B9"),
            str::lblEncryptionKey);
        // The key has the right length, but G is not a hexadecimal digit.
        row("key not hexadecimal", "stations.1.encryptionKey",
            QStringLiteral("G47E02B9F15D68A3E0B2749CD5F81A36"), str::lblEncryptionKey);
        row("unknown list entry", "terminals.2.inType", QStringLiteral("EOLX"), str::lblInType);
        // "NC" is an entry of another list, so the output level list refuses it.
        row("list entry of another list", "terminals.0.outLevel", QStringLiteral("NC"),
            str::lblOutLevelType);
        row("SMS text too long", "terminals.3.sms.outActivation",
            QString(kIoSmsMaxLength + 1, QLatin1Char('x')), QStringLiteral("sms.outActivation"));
        // Chinese characters have no place in code page 1253.
        row("not in code page 1253", "sim.apn", QStringLiteral("网络"), str::lblAPN);
        row("phone with a letter", "callback.0.phones.2", QStringLiteral("2310x"),
            QStringLiteral("callback[0].phones[2]"));
        row("phone too long", "phones.7.number", QString(21, QLatin1Char('1')),
            QStringLiteral("phones[7].number"));
        // 100 is one past the spinner maximum of 99.
        row("spinner past its maximum", "lineMonitoring.failAttempts", 100, str::lblFailNumber);
        row("negative seconds", "terminals.0.inTriggerSeconds", -1,
            QStringLiteral("inTriggerSeconds"));
        row("fractional seconds", "terminals.0.outPulseSeconds", 1.5,
            QStringLiteral("outPulseSeconds"));
        // The string "true" in place of a JSON boolean must be refused.
        row("flag as text", "phones.0.lineCheck", QStringLiteral("true"),
            QStringLiteral("phones[0].lineCheck"));
        // A leading '-' marks this row as a removal, and the value is not used.
        row("missing field", "-accessCodes.deviceCode", QJsonValue(),
            QStringLiteral("accessCodes.deviceCode"));
        // An empty array leaves every terminal missing, and the message names the array.
        row("a terminal too few", "terminals", QJsonArray{}, QStringLiteral("terminals"));
    }

    void oneBadValueNamesItsField() {
        QFETCH(QString, path);
        QFETCH(QJsonValue, value);
        QFETCH(QString, named);
        QJsonObject root = Root(Filled());
        // The removal row drops deviceCode from the access codes instead of putting a value.
        if (path.startsWith(QLatin1Char('-'))) { // the field left out
            QJsonObject codes = root.value("accessCodes").toObject();
            codes.remove(QStringLiteral("deviceCode"));
            root["accessCodes"] = codes;
        } else {
            root = Put(root, path.split(QLatin1Char('.')), value).toObject();
        }
        const QString message = Error(root);
        QVERIFY2(message.contains(named), qPrintable(message));
        // For text values the message must also quote the refused value, for example "12a4".
        // Numbers and removals are checked by name only.
        if (value.isString()) {
            QVERIFY2(message.contains(value.toString()), qPrintable(message));
        }
    }

    // Every number the pages take from a spinner: its maximum reads back, one more is
    // refused by the field's path.
    void numberOnePastItsSpinnerIsRefused_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("maximum");
        QTest::newRow("output pulse") << QStringLiteral("terminals.0.outPulseSeconds") << 65535;
        QTest::newRow("input trigger") << QStringLiteral("terminals.3.inTriggerSeconds") << 255;
        QTest::newRow("test minutes") << QStringLiteral("stations.0.testMinutes") << 255;
        QTest::newRow("test hours") << QStringLiteral("stations.1.testHours") << 255;
        QTest::newRow("failed attempts") << QStringLiteral("lineMonitoring.failAttempts") << 99;
        QTest::newRow("seconds between attempts")
            << QStringLiteral("lineMonitoring.secondsBetweenAttempts") << 99;
        QTest::newRow("GPRS minutes")
            << QStringLiteral("lineMonitoring.communicationMinutes") << 99;
    }

    // The maximum has to be read and written back to the identical JSON. The maximum plus one has
    // to be refused with a message naming both the field and the number.
    void numberOnePastItsSpinnerIsRefused() {
        QFETCH(QString, path);
        QFETCH(int, maximum);
        const QStringList keys = path.split(QLatin1Char('.'));
        const QJsonObject atMaximum = Put(Root(Filled()), keys, maximum).toObject();
        const auto read = ReadTemplate(QJsonDocument(atMaximum).toJson());
        QVERIFY2(std::holds_alternative<Programming>(read), qPrintable(Error(atMaximum)));
        // Writing the read Programming again must give the edited JSON back, so the maximum was
        // kept and nothing else changed.
        QCOMPARE(Root(std::get<Programming>(read)), atMaximum);

        const QString message = Error(Put(atMaximum, keys, maximum + 1).toObject());
        // Only the last path segment is expected in the message. For "terminals.0.outPulseSeconds"
        // the message must contain "outPulseSeconds" and "65536".
        const QString named = path.section(QLatin1Char('.'), -1);
        QVERIFY2(message.contains(named) && message.contains(QString::number(maximum + 1)),
                 qPrintable(message));
    }

    void notATemplate_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("start");
        // Only the text before the first '(' of the not-JSON message is compared.
        const QString notJson = str::TemplateNotJson.Shown().section(QLatin1Char('('), 0, 0);
        QTest::newRow("empty") << QByteArray() << notJson;
        QTest::newRow("broken") << QByteArray("{\"format\": 1,") << notJson;
        QTest::newRow("array") << QByteArray("[1]") << notJson;
        // An object with no format field gets the same message as text that is not JSON.
        QTest::newRow("no format") << QByteArray("{}") << notJson;
        // Format 2 is counted as newer than kTemplateFormat, and the message carries both numbers.
        QTest::newRow("newer format") << QByteArray("{\"format\": 2}")
                                      << str::TemplateNewerFormat.arg(2).arg(kTemplateFormat);
    }

    void notATemplate() {
        QFETCH(QByteArray, file);
        QFETCH(QString, start);
        const auto read = ReadTemplate(file);
        QVERIFY(std::holds_alternative<TemplateError>(read));
        QVERIFY2(std::get<TemplateError>(read).message.startsWith(start),
                 qPrintable(std::get<TemplateError>(read).message));
    }
};

// No application object is created, since these tests use no event loop.
QTEST_APPLESS_MAIN(TestTemplates)
#include "test_templates.moc"
