#pragma once
// The device map: every fact about the eleven areas, once. For each area where it
// lies in device memory and how it travels, what the pages call it, the card table
// that keeps it and its fields; for each field its card column, its caption as the
// page shows it, its name in templates, its size, whether it is secret and what its
// editor accepts. Plans, captions, reading and writing the card, templates, a new
// client's defaults and the masking of secrets all ask here. Pure: no widgets, no
// database, no link.

#include "base/strings/Text.h"
#include "device/IoChoices.h"
#include "device/Programming.h"

#include <QString>
#include <QVariant>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zarvo::device {

// Every field of every area. A terminal's fields serve all four terminals and a
// station's both stations: the card tells them apart by table (IO1..IO4) or by
// column (STATION1_..., STATION2_...).
enum class Field {
    // phones, one of each per phone row
    PhoneNumber,
    PhoneLineCheck,
    PhoneIo1,
    PhoneIo2,
    PhoneIo3,
    PhoneIo4,
    // a terminal
    IoType,
    OutActivation,
    OutLevel,
    OutPulseSeconds,
    OutActivationConfirm,
    OutDeactivationConfirm,
    InType,
    InLevel,
    InTriggerSeconds,
    InActiveNotice,
    InInactiveNotice,
    InForceGprs,
    SmsOutActivation,
    SmsOutDeactivation,
    SmsOutActivationConfirm,
    SmsOutDeactivationConfirm,
    SmsInActiveNotice,
    SmsInInactiveNotice,
    // a station
    MainAddress,
    MainPort,
    MainEncryption,
    SecondaryAddress,
    SecondaryPort,
    SecondaryEncryption,
    TestMinutes,
    TestHours,
    EncryptionKey,
    ClientCode,
    TggCode,
    // the SIM card
    SimUserName,
    SimPassword,
    SimApn,
    // line monitoring
    FailAttempts,
    SecondsBetweenAttempts,
    CommunicationMinutes,
    // access codes
    AccessCode,
    DeviceCode,
    SmsCode,
    UseSmsCode,
    // callback, set 1 then set 2
    Set1Address,
    Set1Port,
    Set1Phone1,
    Set1Phone2,
    Set1Phone3,
    Set1Phone4,
    Set1Phone5,
    Set2Address,
    Set2Port,
    Set2Phone1,
    Set2Phone2,
    Set2Phone3,
    Set2Phone4,
    Set2Phone5,
};

// How a value is held: in a Programming, a text, a whole number, a flag or the
// code of a list entry; in the card, the same, except that a choice is kept as
// its entry's Greek text.
enum class Kind { Text, Number, Flag, Choice };

// What a text's editor accepts beyond its length and code page 1253.
enum class Rule {
    AnyText, // whatever code page 1253 carries
    Ascii,   // printable ASCII (the SIM card's texts)
    Address, // a host name or an IP address
    Port,    // empty, or up to five decimal digits at most 65535
    Code,    // exactly maxLength decimal digits
    HexKey,  // exactly maxLength hexadecimal digits, either case
    Phone,   // decimal digits and commas
};

// A caption or group as the page shows it: a text of the string table, with the
// number filled in where it has one (%1). number 0: none; for a group of the
// phones' rows the row's number is filled in instead.
struct Caption {
    const str::Text* text = nullptr;
    int number = 0;
};

struct FieldEntry {
    Field id = Field::PhoneNumber;
    const char* column = nullptr; // the card column (UTF-8)
    Kind kind = Kind::Text;
    int cardSize = 0;                   // characters the card column keeps; 0 for numbers, flags
    int maxLength = 0;                  // characters the editor takes (texts)
    int maximum = 0;                    // numbers: 0..maximum
    IoChoice choice{0, 0};              // choices: the entries of the list
    Rule rule = Rule::AnyText;          // texts
    Caption group;                      // the box or row the field sits in on its page
    Caption caption;                    // the field's label on its page
    const char* templateName = nullptr; // its key in a template's object
    bool secret = false;                // shown masked unless hidden fields are shown
    // Listed as a field of its own in compare and history; a station's test period
    // is one field there, listed under TestMinutes with its box's caption.
    bool listed = true;
    // Written for a new client; else left empty (NULL) in the card.
    bool newClient = true;
    // The value in a Programming: QString, int (choices: the code) or bool. `row`
    // is the phone row; 0 in the other areas.
    std::function<QVariant(const Programming&, int row)> get;
    std::function<void(Programming&, const QVariant&, int row)> set;
};

struct AreaEntry {
    Area area;
    const char* key;  // its name in files ("phones", "terminal2", ...)
    Caption caption;  // the page and part, as the user knows it
    Caption sendText; // the progress texts of its transfers
    Caption getText;
    std::uint16_t address;
    std::size_t blockSize;
    std::size_t blockCount;
    std::vector<int> progress; // shown before each block
    const char* table;         // the card table
    int rows;                  // card rows the area takes (the phones: 100)
    bool (*encode)(Area, const Programming&, AreaImage&, QString* refused);
    void (*decode)(Area, std::span<const std::uint8_t>, Programming&);
    std::vector<FieldEntry> fields; // in page order

    std::size_t Size() const { return blockSize * blockCount; }
};

// The eleven areas in area order, and one of them.
const std::vector<AreaEntry>& DeviceMap();
const AreaEntry& EntryOf(Area area);
// The field of an area; every area has only its own fields (an unknown one is a
// programming error and aborts).
const FieldEntry& EntryOf(Area area, Field field);
// The card column of an area's field (for IO1..IO4 the same, in their own tables).
const char* Column(Area area, Field field);
// The number of characters the card keeps for an area's text field.
int CardSize(Area area, Field field);

// A caption as shown in the current language; `row` fills the phones' row number.
QString Shown(const Caption& caption, int row = 0);
// A field's value as compare and history show it (a flag as on or off, a choice
// as its entry, a station's test period as hours or minutes).
QString ShownValue(Area area, const FieldEntry& field, const Programming& values, int row);

// One value of the card: its column, its row (the phones' rows; else 0) and the
// value as the card keeps it. An invalid value (a choice outside its list) is not
// written.
struct CardCell {
    const char* column;
    int row;
    QVariant value;
};
std::vector<CardCell> ToCard(Area area, const Programming& values);
// Reads an area's values out of the card: `cell` gives a column's value in a row.
using CardLookup = std::function<QVariant(const char* column, int row)>;
void FromCard(Area area, const CardLookup& cell, Programming& values);

// The programming a new client starts from: the factory codes and key, the SMS
// code in use, every list at its first entry, the rest empty or zero.
Programming NewClientProgramming(const QString& accessCode, const QString& deviceCode,
                                 const QString& smsCode, const QString& encryptionKey);
// The card cells of a new client's area (fields not written for a new client
// left out; empty texts as '', never NULL).
std::vector<CardCell> NewClientCells(Area area, const Programming& factory);

// Whether a file (a template) may bring in a text for the field: its length, code
// page 1253, and the rules Port, Code, HexKey and Phone. Ascii and Address only
// shape what the editors let be typed.
bool Accepts(const FieldEntry& field, const QString& text);

} // namespace zarvo::device
