/*
 * Checks each subsystem's logging accessor against its expected category name and default levels.
 * Each row holds a pointer to an accessor function and the name it must report. quietUntilAsked
 * calls the accessor, compares the name, and checks that debug and info are off while warnings are
 * on. It then enables debug for that name with a filter rule, records the result, clears the
 * rules, and checks that debug is off again.
 */
#include "app/Logging.h"
#include "base/Logging.h"
#include "db/Logging.h"
#include "device/Logging.h"
#include "link/core/Logging.h"
#include "pages/monitoring/Logging.h"
#include "pages/programming/Logging.h"
#include "ui/Logging.h"

#include <QLoggingCategory>
#include <QTest>

using Category = const QLoggingCategory& (*)();
// Lets the accessor function pointer be stored in a QTest column.
Q_DECLARE_METATYPE(Category)

// Each subsystem logs under the name its rules use, and says nothing below a
// warning until a rule asks for it.
class TestLogging : public QObject {
    Q_OBJECT

private slots:
    void quietUntilAsked_data();
    void quietUntilAsked();
};

// Two rows have accessors named lcPages in different namespaces, and each must report its own
// name.
void TestLogging::quietUntilAsked_data() {
    QTest::addColumn<Category>("category");
    QTest::addColumn<QString>("name");
    QTest::newRow("base") << &zarvo::lcBase << "zarvo.base";
    QTest::newRow("device") << &zarvo::device::lcDevice << "zarvo.device";
    QTest::newRow("ui") << &zarvo::ui::lcUi << "zarvo.ui";
    QTest::newRow("link") << &zarvo::link::lcLink << "zarvo.link";
    QTest::newRow("db") << &zarvo::db::lcDb << "zarvo.db";
    QTest::newRow("programming") << &zarvo::programming::lcPages << "zarvo.pages.programming";
    QTest::newRow("monitoring") << &zarvo::monitoring::lcPages << "zarvo.pages.monitoring";
    QTest::newRow("app") << &zarvo::lcApp << "zarvo.app";
}

void TestLogging::quietUntilAsked() {
    QFETCH(Category, category);
    QFETCH(QString, name);
    const QLoggingCategory& logged = category();
    QCOMPARE(QString::fromLatin1(logged.categoryName()), name);
    QVERIFY(!logged.isDebugEnabled());
    QVERIFY(!logged.isInfoEnabled());
    QVERIFY(logged.isWarningEnabled());

    // Installs a single rule turning on debug output for this category name only.
    QLoggingCategory::setFilterRules(name + QStringLiteral(".debug=true"));
    const bool asked = logged.isDebugEnabled();
    // The rules are cleared before any check can fail and return early. That way the rule never
    // stays active for the rows that follow.
    QLoggingCategory::setFilterRules(QString());
    QVERIFY(asked);
    // Clearing the rules must bring back the default, with debug off.
    QVERIFY(!logged.isDebugEnabled());
}

QTEST_GUILESS_MAIN(TestLogging)
#include "test_logging.moc"
