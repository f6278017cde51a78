#pragma once
// The event log's grid: the Event table shown read-only and centred, the
// index column grey on the button face, even rows tinted, rows of events not
// yet sent in their warning colours, band captions as the only headings and a
// text of its own while the table is empty.

#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTableView>

namespace zarvo::monitoring {

// Event table columns, as the schema orders them.
enum EventColumn {
    colEventId,
    colIndex,
    colClientCode,
    colEvent,
    colPartition,
    colParameter,
    colParameterNumber,
    colHasBeenSend,
};

class EventGridModel : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // False when the row's HAS_BEEN_SEND is false; an unreadable value counts as sent.
    bool Unsent(int row) const;
};

// Headings drawn as bands over one or more columns.
class BandHeader : public QHeaderView {
    Q_OBJECT
public:
    struct Band {
        QString caption;
        QList<int> columns; // logical columns, left to right
    };
    explicit BandHeader(QWidget* parent);
    void SetBands(QList<Band> bands);
    const QList<Band>& Bands() const { return bands_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    QList<Band> bands_;
};

class EventGridView : public QTableView {
    Q_OBJECT
public:
    explicit EventGridView(QWidget* parent);
    void SetNoDataText(const QString& text);
    BandHeader* Bands() const { return bands_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BandHeader* bands_;
    QString noData_;
};

} // namespace zarvo::monitoring
