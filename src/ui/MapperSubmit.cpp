/*
 * Writes a QDataWidgetMapper's editors to its model in two passes: it reads the value of every
 * enabled, finished editor first, then writes the ones that differ. The two delegates hook into
 * the mapper's per-editor commit. One sends every commit to SubmitAllEditors; the other drops
 * unfinished line-edit text and otherwise commits as usual.
 */
#include "ui/MapperSubmit.h"

#include <QAbstractItemModel>
#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QMetaProperty>
#include <QStyledItemDelegate>
#include <QVariant>
#include <QWidget>

#include <utility>
#include <vector>

namespace zarvo::ui {

namespace {
// A text its validator finds unfinished (an address "192.168.1") never reaches the
// card; the card keeps what it held.
bool Unfinished(const QWidget* editor) {
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    return line && !line->hasAcceptableInput();
}
} // namespace

bool SubmitAllEditors(QDataWidgetMapper& mapper) {
    QAbstractItemModel* model = mapper.model();
    const int current = mapper.currentIndex();
    // With nothing to write to (no model, or no current row), the call counts as a success.
    if (!model || current < 0) {
        return true;
    }
    // Horizontal: each section is a column of row `current`; vertical: each section is a row of
    // column `current`.
    const bool byColumn = mapper.orientation() == Qt::Horizontal;
    const int sections =
        byColumn ? model->columnCount(mapper.rootIndex()) : model->rowCount(mapper.rootIndex());
    std::vector<std::pair<QModelIndex, QVariant>> values;
    for (int section = 0; section < sections; ++section) {
        QWidget* editor = mapper.mappedWidgetAt(section);
        // Unmapped sections and disabled editors are left out of the write.
        if (!editor || !editor->isEnabled()) {
            continue;
        }
        // A text its validator finds unfinished (an address "192.168.1") never
        // reaches the card; the card keeps what it held.
        if (const auto* line = qobject_cast<QLineEdit*>(editor);
            line && !line->hasAcceptableInput()) {
            continue;
        }
        const QModelIndex index = byColumn ? model->index(current, section, mapper.rootIndex())
                                           : model->index(section, current, mapper.rootIndex());
        QByteArray property = mapper.mappedPropertyName(editor);
        if (property.isEmpty()) {
            // The delegate's choice: the widget's user property (text, plainText).
            property = editor->metaObject()->userProperty().name();
        }
        values.emplace_back(index, editor->property(property.constData()));
    }
    bool ok = true;
    for (const auto& [index, value] : values) {
        if (model->data(index, Qt::EditRole) != value) {
            // setData runs before `ok` is tested, so one refusal does not skip the later writes. A
            // value equal to the model's is never written.
            ok = model->setData(index, value, Qt::EditRole) && ok;
        }
    }
    return ok;
}

namespace {

class AllEditorsDelegate : public QStyledItemDelegate {
public:
    explicit AllEditorsDelegate(QDataWidgetMapper& mapper)
        : QStyledItemDelegate(&mapper), mapper_(mapper) {}

    // Ignores which editor was committed and writes them all; the result of SubmitAllEditors is
    // dropped here.
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {
        SubmitAllEditors(mapper_);
    }

private:
    QDataWidgetMapper& mapper_;
};

class FinishedTextDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // An editor that is not a QLineEdit is never unfinished, so it commits as usual.
        if (!Unfinished(editor)) {
            QStyledItemDelegate::setModelData(editor, model, index);
        }
    }
};

} // namespace

void CommitAllEditorsTogether(QDataWidgetMapper& mapper) {
    // The delegate is parented to the mapper. A mapper holds one delegate, so this call and
    // KeepUnfinishedTextOut replace each other, and the later call wins.
    mapper.setItemDelegate(new AllEditorsDelegate(mapper));
}

void KeepUnfinishedTextOut(QDataWidgetMapper& mapper) {
    mapper.setItemDelegate(new FinishedTextDelegate(&mapper));
}

} // namespace zarvo::ui
