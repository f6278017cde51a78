#include "db/ClientSearch.h"

#include "db/DataModule.h"
#include "db/PagedResultModel.h"
#include "db/Schema.h"
#include "db/ServerHandle.h"
#include "db/UnicodeUpper.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QSqlRecord>

namespace zarvo::db {

QString FindFieldName(FindField field) {
    static const char* const names[kFindFieldCount] = {
        "LAST_NAME",   "FIRST_NAME",   "ADDRESS",    "TOWN",       "ZIP_CODE",
        "HOME_PHONE",  "MOBILE_PHONE", "WORK_PHONE", "OCCUPATION", "EMAIL",
        "CREATE_DATE", "VERSION",      "CODE"};
    return QString::fromLatin1(names[static_cast<int>(field)]);
}

namespace {

const char* FoldFunction(FindField field) {
    return SearchFoldFunction(FindFieldName(field).toStdString());
}

bool IsPhone(FindField field) {
    return qstrcmp(FoldFunction(field), kFoldPhoneFunction) == 0;
}

// The select list of the FindColumn columns, from the Clients row named `c`.
QString ResultColumns(FindField field) {
    const QString phone = IsPhone(field)
                              ? QStringLiteral("c.\"%1\"").arg(FindFieldName(field))
                              : QStringLiteral("COALESCE(NULLIF(c.\"MOBILE_PHONE\", ''), "
                                               "NULLIF(c.\"HOME_PHONE\", ''), c.\"WORK_PHONE\")");
    return QStringLiteral("c.\"CUST_ID\", c.\"LAST_NAME\", c.\"FIRST_NAME\", c.\"TOWN\", "
                          "c.\"ADDRESS\", ") +
           phone;
}

// The statement with each "?" replaced by its value as the driver writes a literal.
// Only for the fixed statements of this file, whose only "?" are parameters.
QString WithLiterals(const QSqlDatabase& db, const QString& sql, const QVariantList& binds) {
    QString out;
    qsizetype next = 0;
    for (const QChar c : sql) {
        if (c != QLatin1Char('?') || next >= binds.size()) {
            out += c;
            continue;
        }
        QSqlField field(QString(), binds[next].metaType());
        field.setValue(binds[next++]);
        out += db.driver()->formatValue(field);
    }
    return out;
}

// The statement of one page after `last` (null: the first): the result columns,
// then the keys, in the keys' order, from the row after `last` on.
QString PageStatement(const ClientSearch::Paged& p, const QVariantList* last, int pageSize,
                      QVariantList& binds) {
    QStringList where = p.where;
    binds = p.binds;
    if (last) {
        QStringList marks;
        for (qsizetype k = 0; k < p.keys.size(); ++k) {
            marks << QStringLiteral("?");
            binds << last->value(kFindColumnCount + k);
        }
        where << QStringLiteral("(%1) > (%2)")
                     .arg(p.keys.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
    }
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                      .arg(p.columns, p.keys.join(QLatin1String(", ")), p.from);
    if (!where.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + where.join(QLatin1String(" AND "));
    }
    return sql + QStringLiteral(" ORDER BY %1 LIMIT %2")
                     .arg(p.keys.join(QLatin1String(", ")))
                     .arg(pageSize);
}

} // namespace

QString FoldedSearchText(FindField field, const QString& text) {
    return IsPhone(field) ? FoldPhoneForSearch(text) : FoldForSearch(text);
}

ClientSearch::ClientSearch(DataModule& data)
    : data_(data), pages_(std::make_unique<PagedResultModel>(kFindColumnCount, kFindPageRows)) {}

ClientSearch::~ClientSearch() = default;

QAbstractItemModel* ClientSearch::Result() const {
    if (OnServer()) {
        return pages_.get();
    }
    return data_.qryZarvo();
}

bool ClientSearch::OnServer() const {
    return IsServer(data_.ClientDatabase());
}

QString LiteralPrefix(const QString& upper) {
    qsizetype end = 0;
    while (end < upper.size() && upper[end] != QLatin1Char('%') && upper[end] != QLatin1Char('_')) {
        ++end;
    }
    // Never a null string: that would be bound as NULL, which matches nothing.
    const QString prefix = upper.left(end);
    return prefix.isNull() ? QString(QLatin1String("")) : prefix;
}

QString PrefixEnd(const QString& prefix) {
    // Above every text that starts with `prefix`: the highest code point follows it.
    return prefix + QString::fromUcs4(U"\U0010FFFF");
}

bool ClientSearch::Run(const QString& sql, const QVariantList& binds) {
    QSqlQueryModel* model = data_.qryZarvo();
    if (!model) {
        return false;
    }
    model->clear();
    const QSqlDatabase db = data_.ClientDatabase();
    QSqlQuery q(db);
    bool ok = q.prepare(sql);
    for (const QVariant& b : binds) {
        q.addBindValue(b);
    }
    if (!(ok && q.exec())) {
        data_.ReportEngineError(q.lastError());
        return false;
    }
    // The model takes the first rows now and the rest as the grid scrolls, so a
    // keystroke costs the same on any size of card file. The statement stays open
    // until the next search (no transaction is open while the dialog is).
    model->setQuery(std::move(q));
    if (model->lastError().type() != QSqlError::NoError) {
        data_.ReportEngineError(model->lastError());
        return false;
    }
    return true;
}

bool ClientSearch::RunPages(const Paged& paged) {
    // Each page is a statement of its own, continuing after the last row read: the
    // server walks the keys' index and stops at the page's end.
    return pages_->Start(
        [this, paged](const QVariantList* last, int pageSize, QList<QVariantList>& rows) {
            const QSqlDatabase db = data_.ClientDatabase();
            QVariantList binds;
            const QString sql = PageStatement(paged, last, pageSize, binds);
            // QPSQL spends three round trips on a prepared query (PREPARE, EXECUTE,
            // DEALLOCATE) and sends the values as literals in EXECUTE all the same: the
            // same literals in one statement cost one, on every keystroke.
            QSqlQuery q(db);
            if (!q.exec(WithLiterals(db, sql, binds))) {
                data_.ReportEngineError(q.lastError());
                return false;
            }
            const int width = q.record().count();
            while (q.next()) {
                QVariantList row;
                row.reserve(width);
                for (int c = 0; c < width; ++c) {
                    row << q.value(c);
                }
                rows << row;
            }
            return true;
        });
}

bool ClientSearch::Show(FindField field, const QString& text) {
    if (!data_.IsOpen()) {
        return false;
    }
    data_.ReopenTablesKeepingClient();
    if (OnServer()) {
        if (!RunPages({ResultColumns(field),
                       QStringLiteral("\"Clients\" c"),
                       {},
                       {},
                       {QStringLiteral("c.\"CUST_ID\"")}})) {
            return false;
        }
        return Search(field, text);
    }
    if (!Run(QStringLiteral("SELECT %1 FROM \"Clients\" c").arg(ResultColumns(field)), {})) {
        return false;
    }
    return Search(field, text);
}

bool ClientSearch::Search(FindField field, const QString& text) {
    if (!data_.IsOpen()) {
        return false;
    }
    // The column name comes from the fixed table above, never from the user.
    const QString column = QLatin1Char('"') + FindFieldName(field) + QLatin1Char('"');
    const QString upper = FoldedSearchText(field, text);
    const QString pattern = upper + QLatin1Char('%');
    if (OnServer()) {
        return SearchOnServer(field, column, pattern);
    }
    if (!data_.HasFoldedSearch()) {
        // A read-only file of an older layout: every row folded on the way.
        const QString sql =
            QStringLiteral("SELECT %1 FROM \"Clients\" c WHERE %2(c.%3) LIKE ? AND c.%3 <> ''")
                .arg(ResultColumns(field), QLatin1String(FoldFunction(field)), column);
        return Run(sql, {pattern});
    }
    // The folded copy's index is walked over the range of the literal prefix (the
    // text up to its first wildcard); LIKE then applies the whole pattern.
    const QString sql =
        QStringLiteral("SELECT %1 FROM \"%2\" f "
                       "JOIN \"Clients\" c ON c.\"CUST_ID\" = f.\"CUST_ID\" "
                       "WHERE f.%3 >= ? AND f.%3 < ? AND f.%3 <> '' AND f.%3 LIKE ?")
            .arg(ResultColumns(field), QLatin1String(kFoldedTable), column);
    const QString prefix = LiteralPrefix(upper);
    return Run(sql, {prefix, PrefixEnd(prefix), pattern});
}

bool ClientSearch::SearchOnServer(FindField field, const QString& column, const QString& pattern) {
    // LIKE on the folded copy (byte order) gives the server the index range of the
    // literal prefix by itself; the range written out as well would count twice in
    // its estimate, and it would then read and sort every match instead of walking
    // the index and stopping at the page's end. The order is the index's, then the
    // id, as SQLite walks it. No escape character, as in SQLite: a backslash is
    // only a character.
    const QString folded = QStringLiteral("f.") + column;
    return RunPages(
        {ResultColumns(field),
         QStringLiteral("\"%1\" f JOIN \"Clients\" c ON c.\"CUST_ID\" = f.\"CUST_ID\"")
             .arg(QLatin1String(kFoldedTable)),
         {folded + QStringLiteral(" <> ''"), folded + QStringLiteral(" LIKE ? ESCAPE ''")},
         {pattern},
         {folded, QStringLiteral("f.\"CUST_ID\"")}});
}

bool ClientSearch::Pick(int row) {
    const QAbstractItemModel* model = Result();
    if (!model || row < 0 || row >= model->rowCount()) {
        return false;
    }
    return data_.LocateClient(model->data(model->index(row, 0)).toInt());
}

} // namespace zarvo::db
