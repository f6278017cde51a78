#pragma once
// The find dialog's core under FindDialog: the thirteen searchable card
// fields and the search itself, run through the data module's query qryZarvo
// (on the server, through a model of its own that reads a page at a time).
//
// The search is a prefix match that ignores case and accents (phone numbers also
// their blanks and dashes): the field folded (db/UnicodeUpper.h, kept ready in
// Clients_Folded) LIKE pattern, with the pattern (the text folded the same way,
// then "%") passed as a bound parameter, so "%" and "_" in the text act as
// wildcards and an apostrophe is just a character. A field that holds no value
// (NULL or empty text) is never listed.

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class QAbstractItemModel;

namespace zarvo::db {

class DataModule;

// The text of an upper-cased search up to its first wildcard ("%" or "_"), and a
// value above every text that starts with it: the index range of the search.
QString LiteralPrefix(const QString& upper);
QString PrefixEnd(const QString& prefix);

// The rows the server sends per statement: about a screenful, read again as the
// grid scrolls.
inline constexpr int kFindPageRows = 256;

class PagedResultModel;

// The radio buttons of grbFindField, in the order.
enum class FindField {
    LastName,    // rdbLastName
    FirstName,   // rdbFirstName
    Address,     // rdbAddress
    Town,        // rdbTown
    ZipCode,     // rdbZipCode
    HomePhone,   // rdbHomePhone
    MobilePhone, // rdbMobilePhone
    WorkPhone,   // rdbWorkPhone
    Occupation,  // rdbOccupation
    Email,       // rdbMail
    CreateDate,  // rdbCreateDate
    Version,     // rdbZarvoGVersion
    ClientCode,  // rdbClientCode
};
inline constexpr int kFindFieldCount = 13;

// The Clients field searched for a radio button.
QString FindFieldName(FindField field);
// The typed text folded as the field's folded copy is.
QString FoldedSearchText(FindField field, const QString& text);

// The columns of the result, in order: what tells namesakes apart, as the card
// shows it. The phone is the searched one when a phone is searched, otherwise the
// mobile, else the home, else the work phone.
enum class FindColumn { Id, LastName, FirstName, Town, Address, Phone };
inline constexpr int kFindColumnCount = 6;

class ClientSearch {
public:
    explicit ClientSearch(DataModule& data);
    ~ClientSearch();

    // The grid's model: the FindColumn columns. On SQLite qryZarvo; on the server
    // a model that reads a page at a time, ordered as SQLite's index walk is (the
    // folded field, then the id; the plain list by id).
    QAbstractItemModel* Result() const;

    // FormShow steps 2 to 4: every table reopened (the current client stays
    // current), the plain list, then the search with the editor's text.
    bool Show(FindField field, const QString& text);
    // EdtFindClientChange. An engine error is shown in the default error box and
    // returns false; the dialog stays open.
    bool Search(FindField field, const QString& text);
    // The grid's double-click: the client of result row `row` becomes current (the
    // before-scroll rule applies). False when the result has no such row.
    bool Pick(int row);

    // A result read in pages on the server: FROM `from` WHERE `where` (each "?" a
    // value of `binds`), ordered by `keys`, which also continue it after a page.
    struct Paged {
        QString columns;
        QString from;
        QStringList where;
        QVariantList binds;
        QStringList keys;
    };

private:
    bool OnServer() const;
    bool Run(const QString& sql, const QVariantList& binds);
    bool RunPages(const Paged& paged);
    bool SearchOnServer(FindField field, const QString& column, const QString& pattern);

    DataModule& data_;
    std::unique_ptr<PagedResultModel> pages_;
};

} // namespace zarvo::db
