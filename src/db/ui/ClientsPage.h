#pragma once

#include "db/ui/DataNavigator.h"
#include "ui/BusyCursor.h"
#include "ui/PageContext.h"
#include "ui/PageFrame.h"

#include <memory>
#include <vector>

class QDataWidgetMapper;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zarvo::ui {
class MainOps;
}

namespace zarvo::db {

class ClientRecords;
class DataModule;
class FindDialog;
struct FactoryDefaults;

// The client card: the current client's personal data, moving between clients,
// creating and deleting a client with its whole programming, and the find dialog.
class ClientsPage : public ui::PageFrame {
    Q_OBJECT
public:
    // With the context's card file, the page is bound to it and to the window
    // for its life: the editors on srcClients, the navigator, the record counter,
    // the client-editing switch (-> main->EnableClientEditing), progress, info and
    // cursor of the card's operations, and the find dialog, made here and reused.
    // A new client starts from the factory defaults of the context's settings.
    explicit ClientsPage(const ui::PageContext& context = {}, QWidget* parent = nullptr);
    ~ClientsPage() override;

    void InitPage() override;
    QList<QWidget*> EditingGroups() const override;

    QString RecordCounter() const;
    void SetRecordCounter(const QString& text);

    // Delete asks first; false abandons the action.
    bool dbvDataNavigatorBeforeAction(DataNavigator::Button button);
    void dbvDataNavigatorClick(DataNavigator::Button button);
    void btnFindCustomerClick();

    QGroupBox* grbCustomerData;
    QLabel* lblLastName;
    QLineEdit* edtLastName;
    QLabel* lblFirstName;
    QLineEdit* edtFirstName;
    QLabel* lblAddress;
    QLineEdit* edtAddress;
    QLabel* lblTown;
    QLineEdit* edtTown;
    QLabel* lblZipCode;
    QLineEdit* edtZipCode;
    QLabel* lblHomePhone;
    QLineEdit* edtlHomePhone;
    QLabel* lblCellPhone;
    QLineEdit* edtCellPhone;
    QLabel* lblOccupation;
    QLineEdit* edtOccupation;
    QLabel* lblMail;
    QLineEdit* edtMail;
    QLabel* lblCreateDate;
    QLineEdit* edtCreateDate;
    QLabel* lblWorkPhone;
    QLineEdit* edtWorkPhone;
    QLabel* lblPanelVersion;
    QLineEdit* edtPanelVersion;
    QLabel* lblClientGPRSPhone;
    QLineEdit* edtClientGPRSPhone;
    QLabel* lblConnectionPort;
    QLineEdit* edtConnectionPort;
    QLabel* lblCustomerCode;
    QLineEdit* edtCustomerCode;

    QGroupBox* grbCustomerNotes;
    QPlainTextEdit* mmoCustomerNotes;

    DataNavigator* dbvDataNavigator;
    QFrame* pnlCustomersBottom;
    QLabel* lblRecordCounter;
    QLabel* lblReadOnlyNotice; // shown while the card file is read-only
    QPushButton* btnFindCustomer;
    QPushButton* btnPrintCustomers;

    // The find dialog, made when first wanted (null before Attach).
    FindDialog* FFind();

private:
    void Attach(DataModule* data, ui::MainOps* main, const FactoryDefaults& defaults);
    struct Binding;

    FindDialog* find_ = nullptr;

    void BuildCustomerData();
    // What the phone and port fields refuse, with their hints.
    void CheckNumberFields();
    void BuildCustomerNotes();
    void BuildBottom();
    // What the card file and the login's role allow, on the notice and the navigator.
    void ShowAccessLimits();
    void BindEditors();
    void ConnectDataModule();
    void ConnectRecords();
    void ShowRow(int row);
    void ClearEditors();
    void RefreshNavigator();

    std::vector<Binding> bindings_;
    DataModule* data_ = nullptr;
    ui::MainOps* main_ = nullptr;
    QDataWidgetMapper* mapper_ = nullptr;
    std::unique_ptr<ClientRecords> records_;
    ui::BusyCursor busyCursor_;
};

} // namespace zarvo::db
