#include "db/ClientSearch.h"

#include "db/DataModule.h"
#include "db/Schema.h"
#include "db/ServerHandle.h"
#include "db/UnicodeUpper.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlQueryModel>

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

} // namespace

QString FoldedSearchText(FindField field, const QString& text) {
    return IsPhone(field) ? FoldPhoneForSearch(text) : FoldForSearch(text);
}

ClientSearch::ClientSearch(DataModule& data) : data_(data) {}

QSqlQueryModel* ClientSearch::Result() const {
    return data_.qryZarvo();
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
    QSqlQueryModel* model = Result();
    if (!model) {
        return false;
    }
    model->clear();
    const QSqlDatabase db = data_.ClientDatabase();
    QSqlQuery q(db);
    bool ok = false;
    if (IsServer(db)) {
        // QPSQL spends three round trips on a prepared query (PREPARE, EXECUTE,
        // DEALLOCATE) and sends the values as literals in EXECUTE all the same: the
        // same literals in one statement cost one, on every keystroke.
        ok = q.exec(WithLiterals(db, sql, binds));
    } else {
        ok = q.prepare(sql);
        for (const QVariant& b : binds) {
            q.addBindValue(b);
        }
        ok = ok && q.exec();
    }
    if (!ok) {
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

bool ClientSearch::Show(FindField field, const QString& text) {
    if (!data_.IsOpen()) {
        return false;
    }
    data_.ReopenTablesKeepingClient();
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

bool ClientSearch::Pick(int row) {
    const QSqlQueryModel* model = Result();
    if (!model || row < 0 || row >= model->rowCount()) {
        return false;
    }
    return data_.LocateClient(model->data(model->index(row, 0)).toInt());
}

} // namespace zarvo::db
