#pragma once
// The server a card file in a file is moved to: host, port, database, user and
// SSL mode, prefilled from [Card File] of the settings (read there whatever the
// engine, since the file is still the card file while it moves).

#include "db/ServerSettings.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QSpinBox;
class QPushButton;

namespace zarvo {
class IniFile;
}

namespace zarvo::db {

class MoveServerDialog : public QDialog {
    Q_OBJECT
public:
    explicit MoveServerDialog(QWidget* parent = nullptr);

    void Prefill(const IniFile& settings);
    ServerSettings Settings() const;

    QLineEdit* edtMoveHost;
    QSpinBox* spnMovePort;
    QLineEdit* edtMoveDatabase;
    QLineEdit* edtMoveUser;
    QComboBox* cmbMoveSslMode;
    QPushButton* btnMoveOk;

private:
    QWidget* BuildFields();
    void UpdateOk();
};

} // namespace zarvo::db
