#include "db/ClientSearch.h"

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

bool ClientSearch::Run(const QString& sql, const QString* pattern) {
    QSqlQueryModel* model = Result();
    if (!model) {
        return false;
    }
    model->clear();
    QSqlQuery q(data_.ClientDatabase());
    bool ok = q.prepare(sql);
    if (ok && pattern) {
        q.addBindValue(*pattern);
    }
    ok = ok && q.exec();
    if (!ok) {
        TDataModule1::ReportEngineError(q.lastError());
        return false;
    }
    model->setQuery(std::move(q));
    // Fetch to the end so that no statement stays open on the connection.
    while (model->canFetchMore()) {
        model->fetchMore();
    }
    if (model->lastError().type() != QSqlError::NoError) {
        TDataModule1::ReportEngineError(model->lastError());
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
             nullptr)) {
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
    const QString sql = QStringLiteral("SELECT \"CUST_ID\", \"LAST_NAME\", \"FIRST_NAME\" "
                                       "FROM \"Clients\" WHERE %1(%2) LIKE ? AND %2 <> ''")
                            .arg(QLatin1String(kUpperFunction), column);
    const QString pattern = text.toUpper() + QLatin1Char('%');
    return Run(sql, &pattern);
}

bool ClientSearch::Pick(int row) {
    const QSqlQueryModel* model = Result();
    if (!model || row < 0 || row >= model->rowCount()) {
        return false;
    }
    return data_.LocateClient(model->data(model->index(row, 0)).toInt());
}

} // namespace zarvo::db
