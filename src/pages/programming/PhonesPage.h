#pragma once

#include "device/PhonesCodec.h"
#include "pages/programming/ProgrammingPage.h"
#include "ui/PageContext.h"

#include <QTableView>

class QGroupBox;

namespace zarvo::programming {

class PhonesGridModel;

// A grid that says so when it has no rows.
class NoDataTableView : public QTableView {
    Q_OBJECT
public:
    using QTableView::QTableView;
    void SetNoDataText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString noData_;
};

// The client's 100 phone numbers with their line check and input/output flags.
class PhonesPage : public ProgrammingPage {
    Q_OBJECT
public:
    explicit PhonesPage(const ui::PageContext& context = {}, QWidget* parent = nullptr);

    void InitPage() override;
    QList<QWidget*> EditingGroups() const override;

    // The first 100 rows in table order, as the grid holds them.
    std::vector<device::PhoneRecord> Rows() const;
    bool EncodePhones(device::AreaImage& image, QString& error) const;
    bool DecodePhones(const device::AreaImage& image, QString& error);
    // Puts the records into the card's rows in table order as pending changes.
    bool WritePhones(std::span<const device::PhoneRecord> records, QString& error);

    void btnSendPhonesClick();
    void btnGetPhonesClick();

    QPushButton* const btnGetPhones;
    QPushButton* const btnSendPhones;
    QGroupBox* grbPhones;
    NoDataTableView* grdPhones;
    PhonesGridModel* grdPhonesBandedView = nullptr;

private:
    void AttachTransfers(const programming::TransferLink& link);
    void AttachData(db::DataModule* data);
    void LayOutColumns();

    programming::AreaTransfer transfer_;
    db::DataModule* data_ = nullptr;
};

} // namespace zarvo::programming
