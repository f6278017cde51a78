#pragma once
// A drop-down list whose entries show in the program's language while the
// card file keeps each as its stored text; data-aware forms bind "storedText".

#include <QComboBox>

namespace zarvo::ui {

class ChoiceBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(QString storedText READ StoredText WRITE SetStoredText USER true)

public:
    explicit ChoiceBox(QWidget* parent = nullptr);

    void AddChoice(const QString& shown, const QString& stored);
    QString StoredText() const;
    // A text the list does not hold leaves the choice as it was.
    void SetStoredText(const QString& stored);
};

} // namespace zarvo::ui
