#include "db/ClientSearch.h"

#include "db/Schema.h"
#include "db/UDatabaseModule.h"
#include "db/UnicodeUpper.h"

#include <QSqlError>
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

ClientSearch::ClientSearch(TDataModule1& data) : data_(data) {}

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
    QSqlQuery q(data_.ClientDatabase());
    bool ok = q.prepare(sql);
    for (const QVariant& b : binds) {
        q.addBindValue(b);
    }
    ok = ok && q.exec();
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
    data_.ReopenTables(true);
    if (!Run(QStringLiteral("SELECT \"CUST_ID\", \"LAST_NAME\", \"FIRST_NAME\" FROM \"Clients\""),
             {})) {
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
    const QString upper = text.toUpper();
    const QString pattern = upper + QLatin1Char('%');
    if (!data_.HasFoldedSearch()) {
        // A read-only file of an older layout: every row folded on the way.
        const QString sql = QStringLiteral("SELECT \"CUST_ID\", \"LAST_NAME\", \"FIRST_NAME\" "
                                           "FROM \"Clients\" WHERE %1(%2) LIKE ? AND %2 <> ''")
                                .arg(QLatin1String(kUpperFunction), column);
        return Run(sql, {pattern});
    }
    // The folded copy's index is walked over the range of the literal prefix (the
    // text up to its first wildcard); LIKE then applies the whole pattern.
    const QString sql =
        QStringLiteral("SELECT c.\"CUST_ID\", c.\"LAST_NAME\", c.\"FIRST_NAME\" FROM \"%1\" f "
                       "JOIN \"Clients\" c ON c.\"CUST_ID\" = f.\"CUST_ID\" "
                       "WHERE f.%2 >= ? AND f.%2 < ? AND f.%2 <> '' AND f.%2 LIKE ?")
            .arg(QLatin1String(kFoldedTable), column);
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
