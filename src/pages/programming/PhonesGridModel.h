#pragma once
// The phone rows as the banded grid shows them: band captions as column
// headers, the slot number read-only in grey on button face, the five flags as
// centred check boxes, even rows tinted. Edits pass to the card's model.

#include <QIdentityProxyModel>

namespace zarvo::programming {

class PhonesGridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // The source column of a field, -1 when absent.
    int Column(const QString& field) const;
    bool IsFlag(int column) const;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QString FieldOf(int column) const;
};

} // namespace zarvo::programming
