#pragma once
// The event log's grid: the Event table shown read-only and centred, the
// index column grey on the button face, even rows tinted, rows of events not
// yet sent in their warning colours, band captions as the only headings and a
// text of its own while the table is empty.

#include <QAbstractProxyModel>
#include <QHeaderView>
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

// The grid's columns, left to right: only those shown. EVENT_ID and
// HAS_BEEN_SEND stay out of the grid's model, so assistive tools never meet them.
enum GridColumn {
    gridIndex,
    gridClientCode,
    gridEvent,
    gridParameter,
    gridParameterNumber,
    gridPartition,
    kGridColumns,
};

// The Event table's shown columns in the grid's order, each with its Greek
// caption as header data (what screen readers announce).
class EventGridModel : public QAbstractProxyModel {
    Q_OBJECT
public:
    using QAbstractProxyModel::QAbstractProxyModel;
    void setSourceModel(QAbstractItemModel* source) override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // False when the row's HAS_BEEN_SEND is false; an unreadable value counts as sent.
    bool Unsent(int row) const;
    // The Event table column under a grid column.
    static int SourceColumn(int gridColumn);

private:
    QList<QMetaObject::Connection> links_;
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
    // Widens the columns so that every cell's text and every band caption fits
    // whole; no column gets narrower than its width in minimums.
    void FitColumns(const QList<int>& minimums);
    // The room a cell or a band caption needs around its text.
    int TextPadding() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BandHeader* bands_;
    QString noData_;
};

} // namespace zarvo::monitoring
