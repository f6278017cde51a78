/*
 * Collects the PostgreSQL server that a card file is to be moved to. The constructor builds the
 * form through BuildFields, adds the buttons, and then calls UpdateOk. UpdateOk keeps OK enabled
 * only while host, database and user are all non-blank. Prefill copies the [Card File] keys into
 * the fields and keeps the defaults for a bad port or an unknown SSL mode. Settings reads the
 * fields back as a ServerSettings once the dialog is accepted.
 */
#include "db/ui/MoveServerDialog.h"

#include "base/IniFile.h"
#include "base/strings/MoveStrings.h"
#include "base/strings/ServerStrings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zarvo::db {

namespace {

// This is the minimum width of the field panel. Because the dialog is fixed to its layout's size,
// it also sets how wide the dialog opens.
constexpr int kMoveDialogWidth = 480;
// These are the offered modes, in combo order. Settings indexes this array by the combo's current
// index, so the items must be added in this same order.
constexpr SslMode kMoveSslModes[] = {SslMode::Disable, SslMode::Prefer, SslMode::Require,
                                     SslMode::VerifyFull};

QLineEdit* MoveLine(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

// Values are trimmed, so a key holding only spaces reads as empty and leaves OK disabled after
// Prefill.
QString MoveKey(const IniFile& ini, const char* key) {
    return ini.ReadString(kCardFileSection, QLatin1String(key)).trimmed();
}

} // namespace

MoveServerDialog::MoveServerDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FMoveServer"));
    setWindowTitle(str::MoveToServerCaption);
    setModal(true);
    auto* column = new QVBoxLayout(this);
    auto* intro = new QLabel(str::lblMoveServerIntro, this);
    intro->setObjectName(QStringLiteral("lblMoveServerIntro"));
    intro->setWordWrap(true);
    column->addWidget(intro);
    column->addWidget(BuildFields());
    auto* buttons = new QDialogButtonBox(this);
    btnMoveOk = buttons->addButton(str::btnMoveOk, QDialogButtonBox::AcceptRole);
    btnMoveOk->setObjectName(QStringLiteral("btnMoveOk"));
    btnMoveOk->setDefault(true);
    buttons->addButton(str::btnServerLoginCancel, QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // SetFixedSize holds the dialog at exactly its layout's size hint, so the user cannot resize
    // it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    // This call must follow both BuildFields and the creation of btnMoveOk, because it reads the
    // edits and sets the button. The edits start empty, so OK starts disabled.
    UpdateOk();
}

QWidget* MoveServerDialog::BuildFields() {
    auto* panel = new QWidget(this);
    panel->setMinimumWidth(kMoveDialogWidth);
    auto* form = new QFormLayout(panel);
    form->setContentsMargins(0, 0, 0, 0);
    edtMoveHost = MoveLine("edtMoveHost", panel);
    spnMovePort = new QSpinBox(panel);
    spnMovePort->setObjectName(QStringLiteral("spnMovePort"));
    spnMovePort->setRange(1, 65535);
    // The default port and SSL mode come from a default-constructed ServerSettings. Prefill
    // overwrites them only with valid values.
    spnMovePort->setValue(ServerSettings().port);
    edtMoveDatabase = MoveLine("edtMoveDatabase", panel);
    edtMoveUser = MoveLine("edtMoveUser", panel);
    cmbMoveSslMode = new QComboBox(panel);
    cmbMoveSslMode->setObjectName(QStringLiteral("cmbMoveSslMode"));
    for (SslMode mode : kMoveSslModes) {
        cmbMoveSslMode->addItem(SslModeName(mode));
    }
    // The default mode is selected by its name, since each combo item is SslModeName of a mode.
    cmbMoveSslMode->setCurrentText(SslModeName(ServerSettings().sslMode));
    form->addRow(str::lblMoveHost, edtMoveHost);
    form->addRow(str::lblMovePort, spnMovePort);
    form->addRow(str::lblMoveDatabase, edtMoveDatabase);
    form->addRow(str::lblMoveUser, edtMoveUser);
    form->addRow(str::lblMoveSslMode, cmbMoveSslMode);
    // Port and SSL mode always hold a value, so only these three edits can disable OK.
    for (QLineEdit* edit : {edtMoveHost, edtMoveDatabase, edtMoveUser}) {
        connect(edit, &QLineEdit::textChanged, this, &MoveServerDialog::UpdateOk);
    }
    return panel;
}

void MoveServerDialog::Prefill(const IniFile& settings) {
    edtMoveHost->setText(MoveKey(settings, "Host"));
    edtMoveDatabase->setText(MoveKey(settings, "Database"));
    edtMoveUser->setText(MoveKey(settings, "User"));
    bool number = false;
    // The port is taken only when the key parses as an integer in 1..65535. For example, "5432" is
    // set, while "0", "70000" or "abc" leave the spin box's current value.
    const int port = MoveKey(settings, "Port").toInt(&number);
    if (number && port >= 1 && port <= 65535) {
        spnMovePort->setValue(port);
    }
    // MatchFixedString compares without regard to letter case. A name that matches no item gives
    // -1 and leaves the current mode.
    const int ssl = cmbMoveSslMode->findText(MoveKey(settings, "SslMode"), Qt::MatchFixedString);
    if (ssl >= 0) {
        cmbMoveSslMode->setCurrentIndex(ssl);
    }
}

ServerSettings MoveServerDialog::Settings() const {
    ServerSettings s;
    // The engine is always PostgreSQL, whatever engine the settings held. Members not set here
    // keep their defaults.
    s.engine = CardEngine::PostgreSQL;
    s.host = edtMoveHost->text().trimmed();
    s.port = spnMovePort->value();
    s.database = edtMoveDatabase->text().trimmed();
    s.user = edtMoveUser->text().trimmed();
    // currentIndex is -1 on an empty combo, and clamping it to 0 keeps the array access in range.
    s.sslMode = kMoveSslModes[std::max(0, cmbMoveSslMode->currentIndex())];
    return s;
}

void MoveServerDialog::UpdateOk() {
    btnMoveOk->setEnabled(!edtMoveHost->text().trimmed().isEmpty() &&
                          !edtMoveDatabase->text().trimmed().isEmpty() &&
                          !edtMoveUser->text().trimmed().isEmpty());
}

} // namespace zarvo::db
