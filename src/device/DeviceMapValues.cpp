/*
 * Turns a Programming's values into what the pages and the card hold, reads them back, prepares a
 * new client's cells and checks text brought in from templates. Each function walks the field
 * entries DeviceMap gives for an area and goes through each entry's get and set. ToCard and
 * FromCard mirror each other, and NewClientCells filters ToCard's output by each entry's newClient
 * flag.
 */
#include "device/DeviceMap.h"

#include "base/CodePage1253.h"
#include "base/strings/Strings.h"

namespace zarvo::device {

namespace {

// True for an empty string, so the Phone rule accepts an empty text.
bool AllOf(const QString& s, bool (*accepted)(QChar)) {
    for (QChar c : s) {
        if (!accepted(c)) {
            return false;
        }
    }
    return true;
}

bool Decimal(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Upper-cases before the range test so either case passes: 'b' is tested as 'B'.
bool Hex(QChar c) {
    const QChar u = c.toUpper();
    return c.isDigit() || (u >= QLatin1Char('A') && u <= QLatin1Char('F'));
}

bool PhoneChar(QChar c) {
    return c.isDigit() || c == QLatin1Char(',');
}

constexpr int kPortMax = 65535;

QString TestPeriodText(const StationFields& s) {
    return TestByHours(s.testMinutes, s.testHours) ? str::TestPeriodHours.arg(s.testHours)
                                                   : str::TestPeriodMinutes.arg(s.testMinutes);
}

} // namespace

// A fixed number wins over the row: C(bandIO, 2) shows 2 on any row, an unnumbered group on row 7
// shows 7, and with both at 0 the plain text is shown.
QString Shown(const Caption& caption, int row) {
    if (!caption.text) {
        return {};
    }
    const int number = caption.number ? caption.number : row;
    return number ? caption.text->arg(number) : caption.text->Shown();
}

QString ShownValue(Area area, const FieldEntry& field, const Programming& values, int row) {
    const QVariant v = field.get(values, row);
    switch (field.kind) {
    case Kind::Flag:
        return v.toBool() ? str::ValueOn : str::ValueOff;
    case Kind::Choice:
        return ChoiceShown(field.choice, v.toInt());
    case Kind::Number:
        if (field.id == Field::TestMinutes) {
            // Only station areas have TestMinutes; any area other than Station1 reads station
            // index 1.
            return TestPeriodText(values.stations[area == Area::Station1 ? 0 : 1]);
        }
        return QString::number(v.toInt());
    case Kind::Text:
        break;
    }
    return v.toString();
}

// Emits every field for every row, row by row, passing the row to each get; a choice whose code
// has no entry text becomes an invalid QVariant.
std::vector<CardCell> ToCard(Area area, const Programming& values) {
    const AreaEntry& entry = EntryOf(area);
    std::vector<CardCell> out;
    for (int row = 0; row < entry.rows; ++row) {
        for (const FieldEntry& f : entry.fields) {
            QVariant v = f.get(values, row);
            if (f.kind == Kind::Choice) {
                const QString text = ChoiceText(f.choice, v.toInt());
                v = text.isEmpty() ? QVariant() : QVariant(text);
            }
            out.push_back({f.column, row, v});
        }
    }
    return out;
}

// A missing cell (an invalid QVariant) reads as an empty text, 0 or false; ChoiceCode turns a
// choice's text back into its code.
void FromCard(Area area, const CardLookup& cell, Programming& values) {
    const AreaEntry& entry = EntryOf(area);
    for (int row = 0; row < entry.rows; ++row) {
        for (const FieldEntry& f : entry.fields) {
            const QVariant v = cell(f.column, row);
            switch (f.kind) {
            case Kind::Text:
                f.set(values, v.toString(), row);
                break;
            case Kind::Number:
                f.set(values, v.toInt(), row);
                break;
            case Kind::Flag:
                f.set(values, v.toBool(), row);
                break;
            case Kind::Choice:
                f.set(values, ChoiceCode(f.choice, v.toString()), row);
                break;
            }
        }
    }
}

Programming NewClientProgramming(const QString& accessCode, const QString& deviceCode,
                                 const QString& smsCode, const QString& encryptionKey) {
    // Everything else keeps Programming's defaults; useSmsCode starts true, and the one key goes
    // to both stations.
    Programming p;
    p.codes = {accessCode, deviceCode, smsCode, true};
    for (StationFields& s : p.stations) {
        s.encryptionKey = encryptionKey;
    }
    return p;
}

std::vector<CardCell> NewClientCells(Area area, const Programming& factory) {
    std::vector<CardCell> out;
    for (CardCell& c : ToCard(area, factory)) {
        const FieldEntry* f = nullptr;
        // Finds the cell's field by column name so its newClient flag can be read.
        for (const FieldEntry& s : EntryOf(area).fields) {
            if (qstrcmp(s.column, c.column) == 0) {
                f = &s;
            }
        }
        if (!f || !f->newClient) {
            continue;
        }
        // An empty text, even a null QString, becomes a non-null empty string.
        if (f->kind == Kind::Text && c.value.toString().isEmpty()) {
            // Stored as '' and not as NULL, as a new card has always had them.
            c.value = QString(QLatin1String(""));
        }
        out.push_back(std::move(c));
    }
    return out;
}

bool Accepts(const FieldEntry& field, const QString& text) {
    if (text.size() > field.maxLength || !FitsCp1253(text)) {
        return false;
    }
    switch (field.rule) {
    case Rule::Port:
        // Digits alone are not enough: "70000" passes the digit test but fails the 65535 limit.
        return text.isEmpty() || (AllOf(text, &Decimal) && text.toInt() <= kPortMax);
    case Rule::Code:
        return text.size() == field.maxLength && AllOf(text, &Decimal);
    case Rule::HexKey:
        return text.size() == field.maxLength && AllOf(text, &Hex);
    case Rule::Phone:
        return AllOf(text, &PhoneChar);
    case Rule::AnyText:
    case Rule::Ascii:
    case Rule::Address:
        break;
    }
    return true;
}

} // namespace zarvo::device
