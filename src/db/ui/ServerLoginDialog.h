#pragma once
// The login to the card file's server: names the server, takes the user and
// the password, offers to remember it in the keyring. Asked again after a
// refused password, with the refusal in the dialog itself.

#include "db/ServerLogin.h"

#include <QDialog>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zarvo::db {

class ServerLoginDialog : public QDialog, public LoginAsker {
    Q_OBJECT
public:
    explicit ServerLoginDialog(QWidget* parent = nullptr);

    // Modal; clears the password field before it returns.
    std::optional<LoginAnswer> Ask(const LoginRequest& request) override;

    void Prepare(const LoginRequest& request);
    LoginAnswer Answer() const;

    QLabel* lblServerLoginIntro;
    QLabel* lblServerLoginServer;
    QLabel* lblServerLoginProblem;
    QLabel* lblServerLoginUser;
    QLineEdit* edtServerLoginUser;
    QLabel* lblServerLoginPassword;
    QLineEdit* edtServerLoginPassword;
    QCheckBox* chkServerLoginRemember;
    QPushButton* btnServerLoginOk;
    QPushButton* btnServerLoginCancel;

private:
    QWidget* BuildFields();
    QDialogButtonBox* BuildButtons();
    void UpdateOk();
};

// The box of a login that ended without a connection (Unreachable, Refused).
void ShowLoginFailure(const LoginResult& result, QWidget* owner = nullptr);

} // namespace zarvo::db
