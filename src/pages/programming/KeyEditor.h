#pragma once
// The encryption key editor of the GPRS page: hexadecimal digits only, shown in
// upper case; Ctrl+C and Ctrl+V are the only Ctrl keys; a text that gets another
// character goes back to the entry text; leaving it with other than 32 digits
// restores the entry text (through the page, into the card) and says why.

#include "ui/FieldEditors.h"

#include <functional>
#include <memory>

class QKeyEvent;
class QLineEdit;

namespace zarvo::programming {

// True when text holds only 0-9, A-F and a-f (an empty text too).
bool IsHexText(const QString& text);

class KeyEditor : public QObject {
    Q_OBJECT
public:
    KeyEditor(QLineEdit* edit, std::shared_ptr<ui::EntryText> entry,
              std::function<void(const QString&)> restore);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeyPress(QKeyEvent* key);
    void Changed(const QString& text);
    void Reject();

    QLineEdit* edit_;
    std::shared_ptr<ui::EntryText> entry_;
    std::function<void(const QString&)> restore_;
};

} // namespace zarvo::programming
