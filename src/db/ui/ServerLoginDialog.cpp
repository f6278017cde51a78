/*
 * Builds the modal login form for the card file's server and answers LoginAsker through Ask. Ask
 * first calls Prepare, which shows the server, prefills the user, clears the password and shows or
 * hides the problem text. It then runs the dialog and returns Answer only when the dialog is
 * accepted, and it clears the password either way. UpdateOk enables OK only while the user name is
 * non-blank. ShowLoginFailure reports, through the message service, the two outcomes that ended
 * without a connection.
 */
#include "db/ui/ServerLoginDialog.h"

#include "base/MessageService.h"
#include "base/strings/ServerStrings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zarvo::db {

namespace {

constexpr int kLoginDialogWidth = 480;

QLabel* WrappedLabel(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setWordWrap(true);
    return label;
}

} // namespace

ServerLoginDialog::ServerLoginDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FServerLogin"));
    setWindowTitle(str::ServerLoginCaption);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    lblServerLoginIntro = WrappedLabel(str::lblServerLoginIntro, "lblServerLoginIntro", this);
    lblServerLoginServer = WrappedLabel(QString(), "lblServerLoginServer", this);
    // The server line is selectable so that it can be copied. Prepare refills it for each request.
    lblServerLoginServer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = lblServerLoginServer->font();
    bold.setBold(true);
    lblServerLoginServer->setFont(bold);
    lblServerLoginProblem = WrappedLabel(QString(), "lblServerLoginProblem", this);
    lblServerLoginProblem->setStyleSheet(QStringLiteral("color: #b00000;"));
    // The problem label stays hidden until Prepare gets a non-empty problem text.
    lblServerLoginProblem->hide();
    column->addWidget(lblServerLoginIntro);
    column->addWidget(lblServerLoginServer);
    column->addWidget(BuildFields());
    column->addWidget(lblServerLoginProblem);
    column->addWidget(BuildButtons());
    // With a fixed size the dialog follows its layout, so showing or hiding the problem label
    // resizes the dialog.
    column->setSizeConstraint(QLayout::SetFixedSize);
}

QWidget* ServerLoginDialog::BuildFields() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlServerLoginFields"));
    // The dialog's size follows its layout; this keeps the wrapped texts to few lines.
    panel->setMinimumWidth(kLoginDialogWidth);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    lblServerLoginUser = new QLabel(str::lblServerLoginUser, panel);
    lblServerLoginUser->setObjectName(QStringLiteral("lblServerLoginUser"));
    edtServerLoginUser = new QLineEdit(panel);
    edtServerLoginUser->setObjectName(QStringLiteral("edtServerLoginUser"));
    // Accessible names drop the '&' mnemonic marker from the label text, so a screen reader does
    // not speak it.
    edtServerLoginUser->setAccessibleName(QString(str::lblServerLoginUser).remove(u'&'));
    // The label's mnemonic moves focus to this edit.
    lblServerLoginUser->setBuddy(edtServerLoginUser);
    lblServerLoginPassword = new QLabel(str::lblServerLoginPassword, panel);
    lblServerLoginPassword->setObjectName(QStringLiteral("lblServerLoginPassword"));
    edtServerLoginPassword = new QLineEdit(panel);
    edtServerLoginPassword->setObjectName(QStringLiteral("edtServerLoginPassword"));
    edtServerLoginPassword->setAccessibleName(QString(str::lblServerLoginPassword).remove(u'&'));
    edtServerLoginPassword->setEchoMode(QLineEdit::Password);
    lblServerLoginPassword->setBuddy(edtServerLoginPassword);
    chkServerLoginRemember = new QCheckBox(str::chkServerLoginRemember, panel);
    chkServerLoginRemember->setObjectName(QStringLiteral("chkServerLoginRemember"));
    chkServerLoginRemember->setAccessibleName(QString(str::chkServerLoginRemember).remove(u'&'));
    form->addRow(lblServerLoginUser, edtServerLoginUser);
    form->addRow(lblServerLoginPassword, edtServerLoginPassword);
    // An empty label puts the check box in the field column, under the two edits.
    form->addRow(QString(), chkServerLoginRemember);
    // Only the user field decides whether OK is enabled, so an empty password can still be
    // submitted.
    connect(edtServerLoginUser, &QLineEdit::textChanged, this, &ServerLoginDialog::UpdateOk);
    return panel;
}

QDialogButtonBox* ServerLoginDialog::BuildButtons() {
    auto* buttons = new QDialogButtonBox(this);
    buttons->setObjectName(QStringLiteral("bbxServerLogin"));
    btnServerLoginOk = buttons->addButton(str::btnServerLoginOk, QDialogButtonBox::AcceptRole);
    btnServerLoginOk->setObjectName(QStringLiteral("btnServerLoginOk"));
    btnServerLoginOk->setAccessibleName(str::btnServerLoginOk);
    // As the default button, OK is pressed by Enter in either edit.
    btnServerLoginOk->setDefault(true);
    btnServerLoginCancel =
        buttons->addButton(str::btnServerLoginCancel, QDialogButtonBox::RejectRole);
    btnServerLoginCancel->setObjectName(QStringLiteral("btnServerLoginCancel"));
    btnServerLoginCancel->setAccessibleName(str::btnServerLoginCancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return buttons;
}

void ServerLoginDialog::UpdateOk() {
    // A user name made only of spaces counts as empty.
    btnServerLoginOk->setEnabled(!edtServerLoginUser->text().trimmed().isEmpty());
}

void ServerLoginDialog::Prepare(const LoginRequest& request) {
    // The format's three placeholders are filled in order with host, port and database.
    lblServerLoginServer->setText(str::lblServerLoginServer.arg(
        request.host, QString::number(request.port), request.database));
    lblServerLoginServer->setAccessibleName(lblServerLoginServer->text());
    edtServerLoginUser->setText(request.user);
    // A password typed for an earlier request never carries over to the next one.
    edtServerLoginPassword->clear();
    lblServerLoginProblem->setText(request.problem);
    lblServerLoginProblem->setAccessibleName(request.problem);
    lblServerLoginProblem->setVisible(!request.problem.isEmpty());
    // setText emits textChanged only when the text actually changes. This call covers the case
    // where the user name stayed the same.
    UpdateOk();
    // The user is known most times: the password is what is left to type.
    if (request.user.isEmpty()) {
        edtServerLoginUser->setFocus();
    } else {
        edtServerLoginPassword->setFocus();
    }
}

LoginAnswer ServerLoginDialog::Answer() const {
    // The user name is trimmed, but the password is returned exactly as typed, spaces included.
    return {edtServerLoginUser->text().trimmed(), edtServerLoginPassword->text(),
            chkServerLoginRemember->isChecked()};
}

std::optional<LoginAnswer> ServerLoginDialog::Ask(const LoginRequest& request) {
    Prepare(request);
    std::optional<LoginAnswer> answer;
    // exec blocks in its own event loop until accept or reject.
    if (exec() == QDialog::Accepted) {
        answer = Answer();
    }
    // The field is cleared on both accept and cancel, after Answer has already copied the
    // password, so the typed password does not stay in the widget.
    edtServerLoginPassword->clear();
    return answer;
}

void ShowLoginFailure(const LoginResult& result, QWidget* owner) {
    // Only Unreachable and Refused produce a box. Every other outcome returns without one.
    if (result.outcome != LoginOutcome::Unreachable && result.outcome != LoginOutcome::Refused) {
        return;
    }
    BoxRequest box;
    box.caption = str::ServerLoginFailedCaption;
    box.text = result.message;
    box.icon = BoxIcon::Error;
    box.owner = owner;
    // The result's details go into the box alongside its message.
    box.details = result.details;
    Messages().Show(box);
}

} // namespace zarvo::db
