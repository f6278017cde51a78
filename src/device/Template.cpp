/*
 * Turns a client's programming into a template file and back. Writing walks each area's field
 * table and names every value by its template name: phone rows, terminals and stations become
 * numbered arrays, and callback sets become two objects with their phones in an array. Reading
 * runs the same tables through a Checker, which records only the first bad or missing value, and
 * fills a default Programming. ReadTemplate checks the format number first, then reads phones,
 * terminals, stations, the other areas and callback in a fixed order, so the error the user sees
 * is the earliest one in that order.
 */
#include "device/Template.h"

#include "base/CodePage1253.h"
#include "base/strings/Strings.h"
#include "device/DeviceMap.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>

namespace zarvo::device {

namespace {

// Relies on the SMS fields being consecutive in the Field enumeration, from SmsOutActivation to
// SmsInInactiveNotice inclusive.
bool IsSms(const FieldEntry& f) {
    return f.id >= Field::SmsOutActivation && f.id <= Field::SmsInInactiveNotice;
}

// Only phone-rule fields named "phones" count, so WriteArea gathers a callback set's numbers into
// one array, in table order.
bool IsCallbackPhone(const FieldEntry& f) {
    return f.rule == Rule::Phone && f.templateName == QLatin1String("phones");
}

// Reads row `row` of the field and gives it the JSON type of its kind; a Choice field is written
// as its entry's text rather than its code, so ReadTemplate's ChoiceCode can map it back.
QJsonValue Written(const FieldEntry& f, const Programming& v, int row) {
    const QVariant value = f.get(v, row);
    switch (f.kind) {
    case Kind::Text:
        return value.toString();
    case Kind::Number:
        return value.toInt();
    case Kind::Flag:
        return value.toBool();
    case Kind::Choice:
        break;
    }
    return ChoiceText(f.choice, value.toInt());
}

// ---- writing ----

// The area's fields (those given, when some are) by their template names; a
// terminal's texts in "sms", a callback set's phones in "phones", in order.
QJsonObject WriteArea(Area area, const Programming& v, int row = 0,
                      std::initializer_list<Field> only = {}) {
    QJsonObject o;
    QJsonObject sms;
    QJsonArray phones;
    for (const FieldEntry& f : EntryOf(area).fields) {
        // An empty `only` means every field of the area; otherwise each field not listed is
        // skipped, while the table's order is kept.
        if (only.size() > 0 && std::find(only.begin(), only.end(), f.id) == only.end()) {
            continue;
        }
        const QString name = QLatin1String(f.templateName);
        if (IsSms(f)) {
            sms.insert(name, Written(f, v, row));
        } else if (IsCallbackPhone(f)) {
            phones.append(Written(f, v, row));
        } else {
            o.insert(name, Written(f, v, row));
        }
    }
    // The "sms" and "phones" members are added only when a field went into them, so areas without
    // such fields get neither key.
    if (!sms.isEmpty()) {
        o.insert(QStringLiteral("sms"), sms);
    }
    if (!phones.isEmpty()) {
        o.insert(QStringLiteral("phones"), phones);
    }
    return o;
}

QJsonObject WriteStation(const Programming& v, int n) {
    const StationFields& s = v.stations[static_cast<std::size_t>(n)];
    QJsonObject o = WriteArea(n == 0 ? Area::Station1 : Area::Station2, v);
    o.insert(QStringLiteral("station"), n + 1);
    // Still written for earlier builds that expect it; reading goes by the periods alone.
    o.insert(QStringLiteral("testByHours"), TestByHours(s.testMinutes, s.testHours));
    return o;
}

// ---- reading ----

// Walks the file keeping the first bad or missing value; every later read is a
// no-op once one was found.
class Checker {
public:
    // Failed is what the read loops test to stop early; the recorded error is non-empty exactly
    // when a Fail took effect.
    bool Failed() const { return !error_.isEmpty(); }
    QString Error() const { return error_; }

    void Fail(const QString& path, const QString& caption, const QJsonValue& v) {
        if (Failed()) {
            return;
        }
        // An undefined value means the key is absent, which gets the missing-field message rather
        // than the bad-value one.
        if (v.isUndefined()) {
            error_ = str::TemplateMissingField.arg(Name(path, caption));
            return;
        }
        error_ = str::TemplateBadValue.arg(Name(path, caption), Shown(v));
    }

    QJsonObject Object(const QJsonObject& o, const char* key, const QString& path) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isObject()) {
            Fail(Join(path, key), QString(), v);
        }
        // On a wrong type an empty object is returned, so later reads from it find nothing; Fail
        // keeps the earlier error.
        return v.toObject();
    }
    // An array of exactly `count` objects.
    QJsonArray Array(const QJsonObject& o, const char* key, int count) {
        const QJsonValue v = o.value(QLatin1String(key));
        // For example, with count 2 an array of three items fails here, and so does a non-array.
        if (!v.isArray() || v.toArray().size() != count) {
            Fail(QLatin1String(key), QString(), v);
        }
        return v.toArray();
    }
    QJsonObject Item(const QJsonArray& a, int i, const QString& path) {
        const QJsonValue v = a.at(i);
        if (!v.isObject()) {
            Fail(path, QString(), v);
        }
        return v.toObject();
    }

    using Rule = std::function<bool(const QString&)>;
    QString Text(const QJsonObject& o, const char* key, const QString& path, const QString& caption,
                 int maxLength, const Rule& rule = {}) {
        const QJsonValue v = o.value(QLatin1String(key));
        const QString s = v.toString();
        // The value must be a string, fit within maxLength characters, be representable in code
        // page 1253 and pass the field's own rule when one is given; an empty rule is not called.
        const bool ok =
            v.isString() && s.size() <= maxLength && FitsCp1253(s) && (!rule || rule(s));
        if (!ok) {
            Fail(Join(path, key), caption, v);
        }
        return s;
    }
    int Number(const QJsonObject& o, const char* key, const QString& path, const QString& caption,
               int maximum) {
        const QJsonValue v = o.value(QLatin1String(key));
        // A non-number reads as -1, which fails the `d >= 0` test. A fractional value such as 3.5
        // fails the integer test, and 65535 passes only when maximum is at least 65535.
        const double d = v.toDouble(-1);
        const bool ok = v.isDouble() && d >= 0 && d <= maximum && d == static_cast<int>(d);
        if (!ok) {
            Fail(Join(path, key), caption, v);
        }
        return static_cast<int>(d);
    }
    bool Flag(const QJsonObject& o, const char* key, const QString& path, const QString& caption) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (!v.isBool()) {
            Fail(Join(path, key), caption, v);
        }
        return v.toBool();
    }
    int Choice(const QJsonObject& o, const char* key, const QString& path, const QString& caption,
               IoChoice choice) {
        const QJsonValue v = o.value(QLatin1String(key));
        // ChoiceCode gives a negative code for text that is no entry of the list; the negative
        // code is still returned on failure.
        const int code = ChoiceCode(choice, v.toString());
        if (!v.isString() || code < 0) {
            Fail(Join(path, key), caption, v);
        }
        return code;
    }

    static QString Join(const QString& path, const char* key) {
        // Builds the dotted path shown to the user: Join("terminals[0]", "sms") gives
        // "terminals[0].sms", and Join("", "sim") gives just "sim".
        return path.isEmpty() ? QLatin1String(key) : path + QLatin1Char('.') + QLatin1String(key);
    }

private:
    static QString Name(const QString& path, const QString& caption) {
        // With caption "Port" and path "sim.port" this gives "Port (sim.port)"; with no caption,
        // the path alone.
        return caption.isEmpty() ? path : caption + QStringLiteral(" (") + path + QLatin1Char(')');
    }
    // Renders the offending value for the message: strings in guillemets, numbers and booleans as
    // text, and arrays or objects as compact JSON. Undefined never reaches here because Fail
    // handles it first.
    static QString Shown(const QJsonValue& v) {
        if (v.isString()) {
            return QStringLiteral("«%1»").arg(v.toString());
        }
        if (v.isDouble()) {
            return QString::number(v.toDouble());
        }
        if (v.isBool()) {
            return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        }
        if (v.isNull()) {
            return QStringLiteral("null");
        }
        return QString::fromUtf8(
            QJsonDocument(v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject()))
                .toJson(QJsonDocument::Compact));
    }

    QString error_;
};

QString Named(const QString& place, const QString& caption) {
    // Qt captions write a literal ampersand as "&&"; it is collapsed to one so that "A && B" reads
    // "A & B" to the user, then trimmed.
    return place + QStringLiteral(" › ") +
           QString(caption).replace(QStringLiteral("&&"), "&").trimmed();
}

// One field of the file into the programming, checked as its editor would take
// it; `place` names where the field is for the user.
void Read(Checker& c, const QJsonObject& o, const QString& path, const QString& place,
          const FieldEntry& f, Programming& v, int row = 0) {
    const QByteArray key(f.templateName);
    const QString name = Named(place, Shown(f.caption));
    // Each branch checks the value against the field's editor limits and stores the result through
    // the field's setter at `row`. A value that fails is stored as well, but ReadTemplate discards
    // the Programming once anything failed.
    switch (f.kind) {
    case Kind::Text:
        f.set(v,
              c.Text(o, key.constData(), path, name, f.maxLength,
                     [&f](const QString& s) { return Accepts(f, s); }),
              row);
        return;
    case Kind::Number:
        f.set(v, c.Number(o, key.constData(), path, name, f.maximum), row);
        return;
    case Kind::Flag:
        f.set(v, c.Flag(o, key.constData(), path, name), row);
        return;
    case Kind::Choice:
        f.set(v, c.Choice(o, key.constData(), path, name, f.choice), row);
        return;
    }
}

// The fields of an area, in the order given (all of them, in page order, when
// none is).
void ReadArea(Checker& c, const QJsonObject& o, const QString& path, const QString& place,
              Area area, Programming& v, std::initializer_list<Field> order = {}) {
    // Without an order every field is read in table order; with one, only the listed fields are
    // read, each looked up by its id in that area.
    if (order.size() == 0) {
        for (const FieldEntry& f : EntryOf(area).fields) {
            Read(c, o, path, place, f, v);
        }
        return;
    }
    for (Field id : order) {
        Read(c, o, path, place, EntryOf(area, id), v);
    }
}

void ReadPhones(Checker& c, const QJsonObject& root, Programming& v) {
    // The array must hold exactly kPhoneRecords rows; otherwise the loop below never runs, because
    // Failed is already true.
    const QJsonArray rows = c.Array(root, "phones", static_cast<int>(kPhoneRecords));
    for (int i = 0; i < rows.size() && !c.Failed(); ++i) {
        const QString path = QStringLiteral("phones[%1]").arg(i);
        const QJsonObject o = c.Item(rows, i, path);
        const QString place = str::pnlPhonesTitle + QLatin1Char(' ') + str::PhoneSlot.arg(i + 1);
        for (const FieldEntry& f : EntryOf(Area::Phones).fields) {
            // Passes i as the row, so slot i of the file fills phone record i.
            Read(c, o, path, place, f, v, i);
        }
    }
}

void ReadTerminal(Checker& c, const QJsonObject& o, const QString& path, int n, Programming& v) {
    const auto area = TerminalArea(n);
    const QString place = AreaCaption(area);
    const QString smsPath = Checker::Join(path, "sms");
    QJsonObject sms;
    for (const FieldEntry& f : EntryOf(area).fields) {
        if (!IsSms(f)) {
            Read(c, o, path, place, f, v);
            continue;
        }
        // The "sms" object is fetched when the SmsOutActivation entry is reached. Any SMS field
        // placed before it in the table would be read from the still-empty object and be reported
        // as missing.
        if (f.id == Field::SmsOutActivation) {
            sms = c.Object(o, "sms", path);
        }
        Read(c, sms, smsPath, place, f, v);
    }
}

void ReadStation(Checker& c, const QJsonObject& o, const QString& path, int n, Programming& v) {
    const Area area = n == 0 ? Area::Station1 : Area::Station2;
    const QString place = AreaCaption(area);
    for (const FieldEntry& f : EntryOf(area).fields) {
        // An address's fields are named with their box: both boxes hold the same labels.
        const bool boxed = f.group.text == &str::grbMainIP || f.group.text == &str::grbSecondaryIP;
        Read(c, o, path, boxed ? Named(place, Shown(f.group)) : place, f, v);
    }
    StationFields& s = v.stations[static_cast<std::size_t>(n)];
    // The key is stored in upper case whatever case the file used.
    s.encryptionKey = s.encryptionKey.toUpper();
}

void ReadRest(Checker& c, const QJsonObject& root, Programming& v) {
    for (Area area : {Area::Sim, Area::LineMonitoring, Area::Codes}) {
        const QString key = AreaKey(area);
        const QByteArray name = key.toLatin1();
        const QJsonObject o = c.Object(root, name.constData(), QString());
        // Only the APN, user name and password of the SIM area are read, even though WriteArea
        // writes all its fields; any other SIM field keeps its value from the default Programming.
        if (area == Area::Sim) {
            ReadArea(c, o, key, AreaCaption(area), area, v,
                     {Field::SimApn, Field::SimUserName, Field::SimPassword});
        } else {
            ReadArea(c, o, key, AreaCaption(area), area, v);
        }
    }
}

void ReadCallback(Checker& c, const QJsonObject& root, Programming& v) {
    const QJsonArray sets = c.Array(root, "callback", 2);
    for (int s = 0; s < sets.size() && !c.Failed(); ++s) {
        const QString path = QStringLiteral("callback[%1]").arg(s);
        const QJsonObject o = c.Item(sets, s, path);
        const QString place = Named(str::pnlCallbackTitle, s == 0 ? str::grbIP1 : str::grbIP2);
        const int first = static_cast<int>(s == 0 ? Field::Set1Address : Field::Set2Address);
        ReadArea(c, o, path, place, Area::Callback, v,
                 {static_cast<Field>(first), static_cast<Field>(first + 1)});
        const QJsonValue phones = o.value(QLatin1String("phones"));
        // Exactly five phones are required. Returning here skips the remaining set as well, which
        // does not change the outcome because the first error is kept.
        if (!phones.isArray() || phones.toArray().size() != 5) {
            c.Fail(Checker::Join(path, "phones"), QString(), phones);
            return;
        }
        for (int i = 0; i < 5; ++i) {
            // Wraps the bare array element in an object under "phone" so that Checker::Text can
            // check it like any other keyed value.
            const QJsonObject holder{{"phone", phones.toArray().at(i)}};
            const FieldEntry& f = EntryOf(Area::Callback, static_cast<Field>(first + 2 + i));
            f.set(v,
                  c.Text(holder, "phone", QStringLiteral("%1.phones[%2]").arg(path).arg(i),
                         Named(place, Shown(f.caption)), f.maxLength,
                         [&f](const QString& text) { return Accepts(f, text); }),
                  0);
        }
    }
}

// Shared by terminals and stations: checks that the array has exactly `count` items, then hands
// each item, its path such as "stations[1]" and its index to `read`.
void ReadNumbered(Checker& c, const QJsonObject& root, const char* key, int count,
                  void (*read)(Checker&, const QJsonObject&, const QString&, int, Programming&),
                  Programming& v) {
    const QJsonArray items = c.Array(root, key, count);
    for (int i = 0; i < items.size() && !c.Failed(); ++i) {
        const QString path = QStringLiteral("%1[%2]").arg(QLatin1String(key)).arg(i);
        // A non-object item yields an empty object, so `read` proceeds but only fails silently
        // because the checker already holds an error.
        read(c, c.Item(items, i, path), path, i, v);
    }
}

} // namespace

QByteArray WriteTemplate(const Programming& v, const QString& programVersion) {
    QJsonArray phones;
    for (int i = 0; i < static_cast<int>(v.phones.size()); ++i) {
        QJsonObject o = WriteArea(Area::Phones, v, i);
        // Slot numbers in the file are 1-based, so record 0 is written as slot 1; reading relies
        // on array position, not this number.
        o.insert(QStringLiteral("slot"), i + 1);
        phones.append(o);
    }
    QJsonArray terminals;
    for (int i = 0; i < static_cast<int>(v.ios.size()); ++i) {
        QJsonObject o = WriteArea(TerminalArea(i), v);
        o.insert(QStringLiteral("terminal"), i + 1);
        terminals.append(o);
    }
    QJsonArray stations;
    for (int i = 0; i < static_cast<int>(v.stations.size()); ++i) {
        stations.append(WriteStation(v, i));
    }
    QJsonArray callback;
    for (int s = 0; s < 2; ++s) {
        const int first = static_cast<int>(s == 0 ? Field::Set1Address : Field::Set2Address);
        // Restricts the Callback area to one set's seven consecutive fields. IsCallbackPhone sends
        // its five phones into the "phones" array in table order, which matches what ReadCallback
        // expects.
        QJsonObject o = WriteArea(Area::Callback, v, 0,
                                  {static_cast<Field>(first), static_cast<Field>(first + 1),
                                   static_cast<Field>(first + 2), static_cast<Field>(first + 3),
                                   static_cast<Field>(first + 4), static_cast<Field>(first + 5),
                                   static_cast<Field>(first + 6)});
        o.insert(QStringLiteral("set"), s + 1);
        callback.append(o);
    }
    QJsonObject root{
        {"format", kTemplateFormat}, {"program", QStringLiteral("ZarvoG ") + programVersion},
        {"phones", phones},          {"terminals", terminals},
        {"stations", stations},      {"callback", callback},
    };
    // These areas go under their AreaKey names, the same keys ReadRest looks up.
    for (Area area : {Area::Sim, Area::LineMonitoring, Area::Codes}) {
        root.insert(AreaKey(area), WriteArea(area, v));
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::variant<Programming, TemplateError> ReadTemplate(const QByteArray& file) {
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(file, &parse);
    // A file that parses but is not a JSON object, such as a top-level array, gets its own reason
    // text.
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        const QString why = parse.error != QJsonParseError::NoError
                                ? parse.errorString()
                                : QStringLiteral("JSON object expected");
        return TemplateError{str::TemplateNotJson.arg(why)};
    }
    const QJsonObject root = doc.object();
    const QJsonValue format = root.value(QLatin1String("format"));
    // Format must be an integer of at least 1: 0, 1.5 or a string are all rejected as not a
    // template.
    if (!format.isDouble() || format.toDouble() < 1 ||
        format.toDouble() != static_cast<int>(format.toDouble())) {
        return TemplateError{str::TemplateNotJson.arg(QStringLiteral("format"))};
    }
    // With kTemplateFormat = 1, a file of format 2 is refused with both numbers in the message
    // instead of being read.
    if (format.toInt() > kTemplateFormat) {
        return TemplateError{str::TemplateNewerFormat.arg(format.toInt()).arg(kTemplateFormat)};
    }
    Checker c;
    Programming v;
    ReadPhones(c, root, v);
    // The counts come from the default Programming's array sizes, so the file must match them
    // exactly.
    ReadNumbered(c, root, "terminals", static_cast<int>(v.ios.size()), &ReadTerminal, v);
    ReadNumbered(c, root, "stations", static_cast<int>(v.stations.size()), &ReadStation, v);
    ReadRest(c, root, v);
    ReadCallback(c, root, v);
    // Every read step runs even after a failure, but only the first error is reported, and the
    // partly filled Programming is dropped.
    if (c.Failed()) {
        return TemplateError{c.Error()};
    }
    return v;
}

} // namespace zarvo::device
