#pragma once

#include "db/ClientSearch.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace zarvo::db {

class FindResultModel;
class DataModule;

// Picks a client by the beginning of one of thirteen card fields (case and accents
// aside) and makes it the current one: a double click or Enter on a row, chosen
// with the arrows from the grid or from the search field. Leaving without a pick
// (Esc, closing, "Έξοδος") keeps the client that was current. Created once and
// only hidden when closed, so the search text and the chosen field stay from one
// opening to the next.
class FindDialog : public QDialog {
    Q_OBJECT
public:
    FindDialog(DataModule& data, QWidget* parent = nullptr);

    FindField SelectedField() const;

    void FormShow();
    void edtFindClientChange(const QString& text);
    void OnResultActivated(const QModelIndex& index);

    QGroupBox* grbFindCustomers;
    QTableView* grdFind;
    QGroupBox* grbFindField;
    QLineEdit* edtFindClient;
    QRadioButton* rdbLastName;
    QRadioButton* rdbFirstName;
    QRadioButton* rdbAddress;
    QRadioButton* rdbTown;
    QRadioButton* rdbZipCode;
    QRadioButton* rdbHomePhone;
    QRadioButton* rdbMobilePhone;
    QRadioButton* rdbWorkPhone;
    QRadioButton* rdbOccupation;
    QRadioButton* rdbMail;
    QRadioButton* rdbCreateDate;
    QRadioButton* rdbZarvoGVersion;
    QRadioButton* rdbClientCode;
    QPushButton* btnExit;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildResultGroup();
    QWidget* BuildFieldGroup();
    QWidget* BuildBottom();
    void SortByLastName(int section);
    void SelectFirstRow();
    void FetchAllRows();
    void FollowClients();
    int ChosenClientId() const;
    bool SelectClient(int custId);

    ClientSearch search_;
    FindResultModel* result_;
    std::array<QRadioButton*, kFindFieldCount> fields_{};
};

} // namespace zarvo::db
