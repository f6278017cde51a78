// The server login dialog offscreen: what it shows for a request, what Ask gives
// back for OK and Cancel, the refusal in the dialog itself, and the failure box.

#include "support/ScriptedMessageService.h"

#include "base/strings/ServerStrings.h"
#include "db/ui/ServerLoginDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace zarvo;
using namespace zarvo::db;

namespace {

// Builds a request for a fixed host, port and user, plus a third name that the server label must
// also show; the optional text fills the problem field. Tests change single fields, such as the
// user or the host, on the returned copy.
LoginRequest Request(const QString& problem = QString()) {
    return {QStringLiteral("db.example.lan"), 6543, QStringLiteral("zarvog"),
            QStringLiteral("maria"), problem};
}

// Runs `act` once the dialog's own event loop runs; a check that fails in it
// still ends the dialog (as a Cancel), so the test goes on.
void WhenShown(ServerLoginDialog& dialog, std::function<void()> act) {
    // A zero-delay single shot fires only once an event loop runs, which here is the dialog's own
    // modal loop inside Ask. With the dialog as context, the call is dropped if the dialog is
    // destroyed first. act is copied into the lambda, so it outlives this function's frame.
    QTimer::singleShot(0, &dialog, [&dialog, act] {
        if (dialog.isVisible()) {
            act();
        }
        // A failing QCOMPARE or QVERIFY returns from act early and can leave the dialog open;
        // rejecting it here lets Ask return, so the failure is reported instead of the test
        // waiting forever.
        if (dialog.isVisible()) {
            dialog.reject();
        }
    });
}

} // namespace

// QtTest runs each private slot in turn, and every slot ending in _data supplies the rows for the
// slot of the same name.
class TestServerLoginDialog : public QObject {
    Q_OBJECT
private slots:
    void namesServerAndPrefillsUser();
    void controlsNamedForReaders();
    void askGivesTypedAnswer_data();
    void askGivesTypedAnswer();
    void cancelGivesNothing();
    void refusalShownInDialog();
    void okNeedsUser();
    void fitsSmallScreen_data();
    void fitsSmallScreen();
    void failureBoxNamesServer();
};

// Prepare alone fills the dialog without showing it, so the checks read the widgets' state
// directly: a masked, empty password, no problem text and remember left unchecked.
void TestServerLoginDialog::namesServerAndPrefillsUser() {
    ServerLoginDialog dialog;
    dialog.Prepare(Request());
    QCOMPARE(dialog.windowTitle(), QString(str::ServerLoginCaption));
    QVERIFY(dialog.isModal());
    const QString server = dialog.lblServerLoginServer->text();
    // The server label must join host and port as host:port, and it must also carry the request's
    // third name.
    QVERIFY2(server.contains(QLatin1String("db.example.lan:6543")), qPrintable(server));
    QVERIFY2(server.contains(QLatin1String("zarvog")), qPrintable(server));
    QCOMPARE(dialog.edtServerLoginUser->text(), QStringLiteral("maria"));
    QVERIFY(dialog.edtServerLoginPassword->text().isEmpty());
    QCOMPARE(dialog.edtServerLoginPassword->echoMode(), QLineEdit::Password);
    // isVisibleTo is used because the dialog itself is never shown; it tells whether the label
    // would show once the dialog does.
    QVERIFY(!dialog.lblServerLoginProblem->isVisibleTo(&dialog));
    QVERIFY(!dialog.chkServerLoginRemember->isChecked());
}

void TestServerLoginDialog::controlsNamedForReaders() {
    ServerLoginDialog dialog;
    dialog.Prepare(Request());
    const QList<QWidget*> controls = {dialog.edtServerLoginUser, dialog.edtServerLoginPassword,
                                      dialog.chkServerLoginRemember, dialog.btnServerLoginOk,
                                      dialog.btnServerLoginCancel};
    // Each listed control needs an object name and an accessible name, and the accessible name
    // must not keep the & that marks a mnemonic in a Qt text.
    for (QWidget* w : controls) {
        QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
        QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        QVERIFY2(!w->accessibleName().contains(u'&'), qPrintable(w->accessibleName()));
    }
    // The labels' buddies make each label's mnemonic move focus to its field.
    QCOMPARE(dialog.lblServerLoginUser->buddy(), dialog.edtServerLoginUser);
    QCOMPARE(dialog.lblServerLoginPassword->buddy(), dialog.edtServerLoginPassword);
}

void TestServerLoginDialog::askGivesTypedAnswer_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("remember");
    QTest::addColumn<bool>("byEnter");
    QTest::newRow("prefilled user, OK") << QString() << false << false;
    QTest::newRow("other user, remember, Enter") << QStringLiteral("nikos") << true << true;
}

void TestServerLoginDialog::askGivesTypedAnswer() {
    QFETCH(QString, user);
    QFETCH(bool, remember);
    QFETCH(bool, byEnter);
    ServerLoginDialog dialog;
    // The action runs inside Ask's loop; Request prefills the user, so focus is expected to start
    // in the password field.
    WhenShown(dialog, [&] {
        if (!user.isEmpty()) {
            dialog.edtServerLoginUser->setText(user);
        }
        // The password is where the typing goes when the user is known.
        QCOMPARE(dialog.focusWidget(), dialog.edtServerLoginPassword);
        QTest::keyClicks(dialog.edtServerLoginPassword, QStringLiteral("s3cret"));
        dialog.chkServerLoginRemember->setChecked(remember);
        if (byEnter) {
            QTest::keyClick(dialog.edtServerLoginPassword, Qt::Key_Return);
        } else {
            dialog.btnServerLoginOk->click();
        }
    });
    const std::optional<LoginAnswer> answer = dialog.Ask(Request());
    QVERIFY(answer.has_value());
    // A row with an empty user leaves the prefilled name, so the answer carries the request's
    // user.
    QCOMPARE(answer->user, user.isEmpty() ? QStringLiteral("maria") : user);
    QCOMPARE(answer->password, QStringLiteral("s3cret"));
    QCOMPARE(answer->remember, remember);
    // Once Ask returns, the typed password is no longer in the field; the cancel test checks the
    // same after a Cancel.
    QVERIFY(dialog.edtServerLoginPassword->text().isEmpty());
}

void TestServerLoginDialog::cancelGivesNothing() {
    ServerLoginDialog dialog;
    WhenShown(dialog, [&] {
        QTest::keyClicks(dialog.edtServerLoginPassword, QStringLiteral("s3cret"));
        dialog.btnServerLoginCancel->click();
    });
    // Cancel, whether by the button or by the fallback reject in WhenShown, makes Ask return no
    // answer.
    QVERIFY(!dialog.Ask(Request()).has_value());
    QVERIFY(dialog.edtServerLoginPassword->text().isEmpty());
}

void TestServerLoginDialog::refusalShownInDialog() {
    ServerLoginDialog dialog;
    // A request that carries a problem text shows it, word for word, in the problem label.
    dialog.Prepare(Request(str::ServerLoginPasswordRefused));
    QVERIFY(dialog.lblServerLoginProblem->isVisibleTo(&dialog));
    QCOMPARE(dialog.lblServerLoginProblem->text(), QString(str::ServerLoginPasswordRefused));
    // A new request without a problem takes the old one away.
    dialog.Prepare(Request());
    QVERIFY(!dialog.lblServerLoginProblem->isVisibleTo(&dialog));
}

void TestServerLoginDialog::okNeedsUser() {
    ServerLoginDialog dialog;
    LoginRequest request = Request();
    request.user.clear();
    // Prepare with an empty user leaves OK disabled; the field's text then drives the button, so a
    // blank-only name still keeps it off and a real name turns it on.
    dialog.Prepare(request);
    QVERIFY(!dialog.btnServerLoginOk->isEnabled());
    dialog.edtServerLoginUser->setText(QStringLiteral("  "));
    QVERIFY(!dialog.btnServerLoginOk->isEnabled());
    dialog.edtServerLoginUser->setText(QStringLiteral("nikos"));
    QVERIFY(dialog.btnServerLoginOk->isEnabled());
}

void TestServerLoginDialog::fitsSmallScreen_data() {
    QTest::addColumn<int>("language");
    QTest::newRow("Greek") << int(str::Language::Greek);
    QTest::newRow("English") << int(str::Language::English);
}

void TestServerLoginDialog::fitsSmallScreen() {
    QFETCH(int, language);
    // The language is set before the dialog is built so that its texts come out in that language,
    // then set back to Greek, so it does not carry into the tests that follow.
    str::SetLanguage(static_cast<str::Language>(language));
    ServerLoginDialog dialog;
    LoginRequest request = Request(str::ServerLoginStoredRefused);
    // A long host and the stored-refusal problem text give the dialog its widest content.
    request.host = QStringLiteral("card-file-server.branch-office.example.lan");
    dialog.Prepare(request);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    str::SetLanguage(str::Language::Greek);
    // frameGeometry includes the window frame, so the whole window must fit within 1024x768; the
    // failure message shows the inner size.
    QVERIFY2(dialog.frameGeometry().width() <= 1024 && dialog.frameGeometry().height() <= 768,
             qPrintable(QStringLiteral("%1x%2").arg(dialog.width()).arg(dialog.height())));
    // Every text is seen whole: nothing is squeezed below what it asks for.
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
        // Labels are left out; every other visible child must be at least as wide as its minimum
        // size hint.
        if (w->isVisible() && !w->inherits("QLabel")) {
            QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
        }
    }
}

void TestServerLoginDialog::failureBoxNamesServer() {
    // boxes.shown holds each box shown while this object lives, which is how the checks below see
    // what ShowLoginFailure did.
    test::ScriptedMessageService boxes;
    LoginResult result;
    result.outcome = LoginOutcome::Unreachable;
    result.message =
        str::ServerUnreachable.arg(QStringLiteral("db.example.lan"), QStringLiteral("6543"));
    result.details = QStringLiteral("Connection refused");
    ShowLoginFailure(result);
    QCOMPARE(boxes.shown.size(), 1);
    QCOMPARE(boxes.shown[0].caption, QString(str::ServerLoginFailedCaption));
    QCOMPARE(boxes.shown[0].text, result.message);
    QCOMPARE(boxes.shown[0].details, result.details);
    QCOMPARE(boxes.shown[0].icon, BoxIcon::Error);
    // A Cancelled outcome shows no box, so the count stays at one.
    result.outcome = LoginOutcome::Cancelled;
    ShowLoginFailure(result);
    QCOMPARE(boxes.shown.size(), 1);
}

QTEST_MAIN(TestServerLoginDialog)
#include "test_server_login_dialog.moc"
