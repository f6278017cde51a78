// The device map against what it must agree with from outside: the simulator's
// memory map (kept apart on purpose), the card file's schema, and the source tree,
// where a card column is named only by the map and the schema.

#include "db/Schema.h"
#include "device/DeviceMap.h"
#include "link/core/Requests.h"
#include "sim/core/MemoryMap.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>

using namespace zarvo;
using namespace zarvo::device;

namespace {

// A value for the field that differs from a new Programming's.
QVariant Changed(const FieldEntry& f) {
    // Each kind gets a value a new Programming does not hold, so setting it must change the card;
    // Choice breaks out to the shared return of 1.
    switch (f.kind) {
    case Kind::Text:
        return QStringLiteral("7");
    case Kind::Number:
        return 7;
    case Kind::Flag:
        return true;
    case Kind::Choice:
        break;
    }
    return 1;
}

// Answers a column and row by a linear search of cells, or with an invalid QVariant when no cell
// matches; cells is held by reference, so the vector must outlive every call.
CardLookup LookupIn(const std::vector<CardCell>& cells) {
    return [&cells](const char* column, int row) {
        for (const CardCell& c : cells) {
            if (c.row == row && qstrcmp(c.column, column) == 0) {
                return c.value;
            }
        }
        return QVariant();
    };
}

// A column literal as the source spells it: bytes past ASCII as \x escapes.
QByteArray Spelled(const char* column) {
    // For example, the letters AB followed by byte 0xC1 come out as "AB\xC1" with the quotes; a
    // byte from 0x80 up always gives two upper-case hex digits.
    QByteArray out = "\"";
    for (const char* p = column; *p; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        out += byte < 0x80 ? QByteArray(1, *p)
                           : QByteArray("\\x") + QByteArray::number(byte, 16).toUpper();
    }
    return out + "\"";
}

} // namespace

class TestDeviceMap : public QObject {
    Q_OBJECT
private slots:
    void areasLieWhereTheSimulatorKeepsThem_data();
    void areasLieWhereTheSimulatorKeepsThem();
    void fieldsAreTheSchemasColumns();
    void everyFieldHasACellOfItsOwn();
    void columnsAreNamedByTheMapAndTheSchemaAlone();
};

void TestDeviceMap::areasLieWhereTheSimulatorKeepsThem_data() {
    QTest::addColumn<int>("area");
    QTest::addColumn<QString>("simName");
    const std::pair<Area, const char*> rows[] = {
        {Area::Phones, "phones"},
        {Area::IO1, "input/output 1"},
        {Area::IO2, "input/output 2"},
        {Area::IO3, "input/output 3"},
        {Area::IO4, "input/output 4"},
        {Area::Station1, "station 1 block"},
        {Area::Station2, "station 2 block"},
        {Area::Sim, "SIM block"},
        {Area::LineMonitoring, "line-monitoring block"},
        {Area::Codes, "access codes"},
        {Area::Callback, "callback"},
    };
    // One row per area: an area added to the map without a simulator name here fails this count.
    QCOMPARE(std::size(rows), DeviceMap().size());
    for (const auto& [area, name] : rows) {
        QTest::newRow(EntryOf(area).key) << int(area) << QString::fromLatin1(name);
    }
}

void TestDeviceMap::areasLieWhereTheSimulatorKeepsThem() {
    QFETCH(int, area);
    QFETCH(QString, simName);
    // Casting the row's int back and checking entry.area confirms that EntryOf returned the entry
    // asked for.
    const AreaEntry& entry = EntryOf(static_cast<Area>(area));
    QCOMPARE(int(entry.area), area);
    // The lookup is by name, not position, so the two maps may list their areas in different
    // orders.
    const auto* mapped =
        std::find_if(std::begin(sim::kMemoryMap), std::end(sim::kMemoryMap),
                     [&](const sim::Area& m) { return simName == QLatin1String(m.name); });
    QVERIFY2(mapped != std::end(sim::kMemoryMap), qPrintable(simName));
    QCOMPARE(int(entry.address), int(mapped->address));
    QCOMPARE(int(entry.Size()), int(mapped->size));
    // The blocks tile the area, each one a block the link may move, each with its
    // step of progress.
    QVERIFY(entry.blockSize <= link::kMaxBlockData);
    QCOMPARE(entry.progress.size(), entry.blockCount);
}

void TestDeviceMap::fieldsAreTheSchemasColumns() {
    // Every column of the device's tables but the keys and the phones' own
    // bookkeeping is some area's field, with the schema's type and size.
    std::map<std::string, std::set<std::string>> unclaimed;
    // Maps each table to the columns no field has claimed yet; a table used by several areas is
    // seeded only the first time, so a column claimed by an earlier area stays claimed.
    for (const AreaEntry& a : DeviceMap()) {
        const db::TableDef* table = db::FindTable(a.table);
        QVERIFY2(table, a.table);
        const bool first = !unclaimed.count(a.table);
        auto& open = unclaimed[a.table];
        if (first) {
            // Index 2 skips the table's first two columns; PHONE_INDEX and NOTES are then dropped
            // by name, an erase of an absent name doing nothing.
            for (std::size_t i = 2; i < table->fields.size(); ++i) {
                open.insert(table->fields[i].name);
            }
            open.erase("PHONE_INDEX");
            open.erase("NOTES");
        }
        for (const FieldEntry& f : a.fields) {
            const auto def =
                std::find_if(table->fields.begin(), table->fields.end(),
                             [&](const db::FieldDef& d) { return qstrcmp(d.name, f.column) == 0; });
            QVERIFY2(def != table->fields.end(), f.column);
            const QByteArray where = QByteArray(a.key) + ' ' + f.column;
            // Text and Choice are strings of exactly cardSize, but only Text must also keep its
            // maxLength within that size.
            switch (f.kind) {
            case Kind::Text:
            case Kind::Choice:
                QVERIFY2(def->type == db::FieldType::String, where.constData());
                QVERIFY2(def->size == f.cardSize, where.constData());
                QVERIFY2(f.kind == Kind::Choice || f.maxLength <= f.cardSize, where.constData());
                break;
            case Kind::Number:
                QVERIFY2(def->type == db::FieldType::Integer, where.constData());
                break;
            case Kind::Flag:
                QVERIFY2(def->type == db::FieldType::Boolean, where.constData());
                break;
            }
            open.erase(f.column);
        }
    }
    // QFAIL returns from the test, so only the first leftover column, in table then column order,
    // is reported.
    for (const auto& [table, columns] : unclaimed) {
        for (const std::string& c : columns) {
            QFAIL(qPrintable(QStringLiteral("%1.%2 is no area's field")
                                 .arg(QString::fromStdString(table), QString::fromStdString(c))));
        }
    }
}

// A card written from a default Programming is the baseline; each field is changed alone at its
// first and last row, and exactly that field's cell must differ.
void TestDeviceMap::everyFieldHasACellOfItsOwn() {
    for (const AreaEntry& a : DeviceMap()) {
        const std::vector<CardCell> blank = ToCard(a.area, Programming{});
        for (const FieldEntry& f : a.fields) {
            // With rows of 1 both values are 0, and the one row is tested twice.
            for (int row : {0, a.rows - 1}) {
                Programming changed;
                f.set(changed, Changed(f), row);
                const std::vector<CardCell> cells = ToCard(a.area, changed);
                // Cells are compared by index, which needs ToCard to emit the same cells in the
                // same order whatever the values.
                QCOMPARE(cells.size(), blank.size());
                int differing = 0;
                for (std::size_t i = 0; i < cells.size(); ++i) {
                    if (cells[i].value != blank[i].value) {
                        ++differing;
                        QCOMPARE(cells[i].column, f.column);
                        QCOMPARE(cells[i].row, row);
                    }
                }
                QVERIFY2(differing == 1, f.column);
                Programming read;
                // Reading the card back must rebuild the same Programming, so FromCard and ToCard
                // agree on each field's column and row.
                FromCard(a.area, LookupIn(cells), read);
                QVERIFY2(read == changed, f.column);
            }
        }
    }
}

// Loads every .h and .cpp file under src and fails if a file outside the allowed two holds a
// field's column as a string literal, written plainly or with \x escapes.
void TestDeviceMap::columnsAreNamedByTheMapAndTheSchemaAlone() {
    // The phones' I/O columns share their names with the I/O tables, which the
    // card file's code names as tables: they are left to the schema test above.
    const std::set<QString> tables = {QStringLiteral("IO1"), QStringLiteral("IO2"),
                                      QStringLiteral("IO3"), QStringLiteral("IO4")};
    const QStringList allowed = {QStringLiteral("src/device/DeviceMapFields.cpp"),
                                 QStringLiteral("src/db/Schema.cpp")};
    // The same word meaning something else: an event parameter's English name.
    const std::set<std::pair<QString, QString>> homonyms = {
        {QStringLiteral("src/pages/monitoring/core/EventCodes.h"), QStringLiteral("PHONE")}};
    const QString root = QStringLiteral(ZARVO_SOURCE_DIR);
    std::map<QString, QByteArray> sources;
    QDirIterator it(root + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Keys are paths relative to the root, such as src/db/Schema.cpp, so they can match
        // allowed and homonyms.
        sources[file.fileName().mid(root.size() + 1)] = file.readAll();
    }
    // Without this, a wrong ZARVO_SOURCE_DIR would find no files and pass on nothing.
    QVERIFY(sources.size() > 100);
    for (const AreaEntry& a : DeviceMap()) {
        for (const FieldEntry& f : a.fields) {
            if (tables.count(QString::fromUtf8(f.column))) {
                continue;
            }
            const QByteArray plain = QByteArray("\"") + f.column + '"';
            // For an ASCII-only column the two spellings are the same text.
            const QByteArray spelled = Spelled(f.column);
            for (const auto& [path, text] : sources) {
                const bool homonym = homonyms.count({path, QString::fromUtf8(f.column)}) > 0;
                if ((text.contains(plain) || text.contains(spelled)) && !allowed.contains(path) &&
                    !homonym) {
                    QFAIL(qPrintable(QStringLiteral("%1 names %2").arg(path, f.column)));
                }
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestDeviceMap)
#include "test_device_map.moc"
