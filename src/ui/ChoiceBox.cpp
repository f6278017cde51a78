/*
 * Keeps each entry's stored text as its item data, so StoredText and SetStoredText work on the
 * current item's data rather than on its shown label.
 */
#include "ui/ChoiceBox.h"

namespace zarvo::ui {

ChoiceBox::ChoiceBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
}

void ChoiceBox::AddChoice(const QString& shown, const QString& stored) {
    addItem(shown, stored);
}

QString ChoiceBox::StoredText() const {
    return currentData().toString();
}

void ChoiceBox::SetStoredText(const QString& stored) {
    const int index = findData(stored);
    if (index >= 0) {
        setCurrentIndex(index);
    }
}

} // namespace zarvo::ui
