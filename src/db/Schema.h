#pragma once
// The schema of the two card-file databases, written once as data.
// The install step builds the files from it and the data module takes the text
// sizes it enforces from it. Plain C++ so that the install tool needs no Qt.

#include <string>
#include <vector>

namespace zarvo::db {

enum class DatabaseKind { Clients, Events };

enum class FieldType {
    AutoIncrement, // 32-bit integer assigned by the engine on insert; the table's key
    Integer,       // 32-bit signed
    String,        // at most `size` characters
    Boolean,       // 0 or 1
    Memo,          // unbounded text
};

struct FieldDef {
    const char* name; // UTF-8
    FieldType type;
    int size; // characters, for String; 0 otherwise
};

struct TableDef {
    const char* name;
    std::vector<FieldDef> fields;
    // The field of the table's non-unique index "IndexName", or nullptr. The key of
    // Clients is its primary index itself.
    const char* indexField;
};

// The last SMS field of the I/O tables: the letter after "INACT" is the Greek
// capital iota U+0399 (UTF-8 CE 99), not the Latin I.
extern const char kSmsInInactiveNotice[];

// The tables of one database, in the order.
const std::vector<TableDef>& Tables(DatabaseKind kind);
// One table by name, or nullptr.
const TableDef* FindTable(const std::string& name);

// `identifier` in double quotes, any quote in it doubled: the SQL both engines read.
std::string Quoted(const char* identifier);

// SQLite's name of the index "IndexName" of a table: index names are global to
// an SQLite file, so each carries its table's name ("Codes_IndexName").
std::string IndexName(const TableDef& table);

// The statements that create every table and index of a database, in order.
std::vector<std::string> CreateStatements(DatabaseKind kind);

// The card file's layout version (PRAGMA user_version). Version 2 added the folded
// copy of the searched Clients fields, version 3 the programming history, version 4
// folds that copy without accents (and phone numbers without their spacing),
// version 5 names who made each history entry; an older file is brought up to
// date when it is opened for writing.
inline constexpr int kClientSchemaVersion = 5;
// The layout version a new file of that kind is created with.
int NewFileVersion(DatabaseKind kind);

// The thirteen Clients fields the find dialog searches. Clients_Folded holds each of
// them folded (upper case without accents, phones also without blanks and dashes:
// the SQL functions below, registered on the connection by db/UnicodeUpper.h), one
// row per client, each column indexed, kept by triggers on Clients: a prefix
// search is then an index range, not a scan that folds every row.
inline constexpr const char* kFoldedTable = "Clients_Folded";
inline constexpr char kFoldFunction[] = "ZARVO_FOLD";
inline constexpr char kFoldPhoneFunction[] = "ZARVO_FOLD_PHONE";
const std::vector<const char*>& SearchedFields();
// The SQL function that folds a searched field: kFoldPhoneFunction for the three
// phone numbers, kFoldFunction for the others.
const char* SearchFoldFunction(const std::string& field);
// The statements that create Clients_Folded, its indexes and its triggers.
std::vector<std::string> FoldedCopyStatements();
// The statements that drop them (Repair builds them again).
std::vector<std::string> DropFoldedCopyStatements();
// Fills Clients_Folded from Clients (it must be empty).
std::string FillFoldedCopyStatement();

// The programming history: one row per stored image of a client's whole
// programming (ID, CUST_ID, TAKEN, DIRECTION, DEVICE_VERSION, IMAGE, MADE_BY: the
// user who made it, empty in entries older than version 5), indexed on
// (CUST_ID, ID), and a trigger that deletes a client's rows with the client. The
// statements may run on a file that already holds them.
inline constexpr const char* kHistoryTable = "History";
std::vector<std::string> HistoryStatements();

// The file names under "Databases/" in the program's folder.
const char* DatabaseFileName(DatabaseKind kind);

} // namespace zarvo::db
