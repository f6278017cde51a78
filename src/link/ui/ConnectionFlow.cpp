// Connecting, the code handshake and disconnecting, as the installer sees them: the session does
// the work, this page asks and shows.
#include "link/ui/ConnectionPage.h"

#include "base/MessageService.h"
#include "base/strings/LinkSessionStrings.h"
#include "base/strings/Strings.h"
#include "link/core/DeviceSession.h"
#include "link/core/Requests.h"
#include "link/discovery/ExternalAddress.h"
#include "link/discovery/LocalAddress.h"
#include "link/discovery/ReachWarning.h"
#include "link/ui/BalloonHint.h"
#include "link/ui/ShapeFrame.h"
#include "link/ui/SmsDialog.h"
#include "link/ui/WaitConnectionDialog.h"
#include "ui/BusyCursor.h"
#include "ui/MainOps.h"
#include "ui/Pause.h"
#include "ui/TimesBottomPanel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>

#include <algorithm>
#include <array>

namespace zarvo::link {

namespace {
constexpr int kBalloonAnimation = 150;
constexpr int kBalloonDisplayMs = 3000;
constexpr int kBalloonWidth = 2000;
// How long the last progress step stays on screen before the bar is cleared.
constexpr int kClosingPauseMs = 100;

// A view over the array's bytes, not a copy; it is valid only while that QByteArray lives, which
// in Handshake is the codes object.
std::string_view Bytes(const QByteArray& text) {
    return {text.constData(), static_cast<std::size_t>(text.size())};
}
} // namespace

bool ConnectionPage::HasClients() const {
    // Counts as no clients when the callback was never set.
    return clients_.hasClients && clients_.hasClients();
}

void ConnectionPage::btnConnectClick() {
    if (session_->Attempting()) {
        return; // the address lookup and the dialogs run events: a second click lands here
    }
    if (!HasClients()) {
        QCoreApplication::processEvents();
        Messages().Show({str::NoClientsCaption, str::NoClientsText, BoxIcon::Warning,
                         BoxButtons::Ok, nullptr, false, QString()});
        return;
    }
    if (!session_->BeginConnect(ChosenMode())) {
        return; // a link is up: Disconnect comes first
    }
    // The counters restart at zero with each attempt, before either transport opens.
    session_->Link().ResetCounters();
    main_->SetConnectStatus(false);
    // The lookups and modal dialogs below run the event loop, in which the page may be destroyed;
    // self is checked before the page is touched again.
    const QPointer<ConnectionPage> self(this);
    // With neither button checked nothing is tried, and EndAttempt still closes the attempt.
    if (rdbDirectConnection->isChecked()) {
        ConnectUsb();
    } else if (rdbGPRSConnection->isChecked()) {
        ConnectGprs();
    }
    // ShowConnected runs only when EndAttempt returns true; the return values of ConnectUsb and
    // ConnectGprs are not consulted here.
    if (self && session_->EndAttempt()) {
        ShowConnected();
    }
}

// The balloon at the status pane first, then the connected status, then polling switched on and a
// first status request, each callback only when it is set.
void ConnectionPage::ShowConnected() {
    balloonHint->ShowBalloon(connectStatusPane_, BalloonIcon::Information,
                             str::ConnectedBalloonTitle, str::ConnectedBalloonText,
                             kBalloonAnimation, kBalloonDisplayMs, kBalloonWidth);
    main_->SetConnectStatus(true);
    if (status_.setPolling) {
        status_.setPolling(true);
    }
    if (status_.getStatus) {
        status_.getStatus();
    }
}

void ConnectionPage::ShowLinkButtons(bool connected) {
    // The second flag is always the opposite of the other two.
    main_->SetLinkButtons(connected, !connected, connected);
}

bool ConnectionPage::ConnectUsb() {
    const ui::BusyCursor hourglass{true};
    bool ok = false;
    // The guard runs on every return, so the buttons follow ok; when OpenUsb fails, ok is still
    // false.
    const auto closing = qScopeGuard([this, &ok] { ShowLinkButtons(ok); });
    if (!session_->OpenUsb(PortNameOfEntry(cmbComPort->currentText()))) {
        return false;
    }
    // All three buttons are off during the handshake; the guard sets them again afterwards.
    main_->SetLinkButtons(false, false, false);
    ok = Handshake();
    return ok;
}

QString ConnectionPage::SmsText(const QString& publicAddress) const {
    // The keyword, the address, a colon and the port field's text: address A and port 5000 give
    // the keyword followed by "A:5000".
    return str::SmsKeyword + publicAddress + QLatin1Char(':') + edtGPRSPort->text();
}

bool ConnectionPage::ConnectGprs() {
    // Both fields are checked before the hourglass and the guard exist, so a blank field leaves
    // the buttons as they were.
    if (edtGPRSPhone->text().trimmed().isEmpty()) {
        ShowFieldError(edtGPRSPhone, str::NoPhoneCaption, str::NoPhoneText);
        return false;
    }
    if (edtGPRSPort->text().trimmed().isEmpty()) {
        ShowFieldError(edtGPRSPort, str::NoPortCaption, str::NoPortText);
        return false;
    }
    const ui::BusyCursor hourglass{true};
    bool ok = false;
    const auto closing = qScopeGuard([this, &ok] { ShowLinkButtons(ok); });
    QString address;
    // `address` is filled in by GetExternalIP; when nothing was found, the SMS dialog asks the
    // installer for one instead.
    const bool found = GetExternalIP(settings_, address);
    if (!found) {
        // Said, and the installer may type the address in the SMS dialog.
        Messages().Show({str::NoPublicAddressCaption, str::NoPublicAddressText, BoxIcon::Warning,
                         BoxButtons::Ok, window(), false, str::NoPublicAddressDetails});
    }
    // Read once, so the reach advice, the listen call and the wait dialog all use the same
    // address.
    const QString listenAddress = GetLocalIP(settings_);
    {
        SmsDialog sms(window());
        sms.lblSMSLabel1->setText(SmsText(address));
        sms.lblSMSLabel3->setText(edtGPRSPhone->text());
        if (found) {
            // Reach advice is given only for a found address; a typed one gets none.
            sms.SetWarning(
                AdviseReach(address, OwnIPv4Addresses(), listenAddress, edtGPRSPort->text()).text);
        } else {
            sms.AskAddress([this](const QString& typed) { return SmsText(typed); });
        }
        // However it closes, the attempt goes on, unless there is no address to send.
        if (sms.exec() != QDialog::Accepted && !found) {
            return false;
        }
    }
    // From here on all three buttons are off until the guard sets them from ok.
    main_->SetLinkButtons(false, false, false);
    // The field was checked as not blank above, and its validator refuses values above 65535, so
    // the cast keeps the number typed.
    if (!session_->Listen(QHostAddress(listenAddress),
                          static_cast<quint16>(edtGPRSPort->text().toUInt()))) {
        ShowError(str::ListenErrorCaption, session_->ListenError());
        return false;
    }
    {
        // The dialog gets DeviceDialledIn as a callback; any close other than Accepted gives up,
        // and the guard then resets the buttons.
        WaitConnectionDialog wait([this] { return session_->DeviceDialledIn(); }, window());
        wait.SetListenAddress(listenAddress, session_->ListenPort());
        if (wait.exec() != QDialog::Accepted) {
            return false;
        }
    }
    ok = Handshake();
    return ok;
}

// Shows the page, frames the field with the blinking shape and focuses it, then lets pending
// events paint that before the modal box opens; the blinking stops and the shape hides only after
// the box is closed.
void ConnectionPage::ShowFieldError(QWidget* field, const QString& caption, const QString& text) {
    if (main_) {
        main_->ShowConnectionPage();
    }
    fieldShape->Surround(field);
    shapeBlinkTimer.start();
    fieldShape->show();
    field->setFocus();
    QCoreApplication::processEvents();
    ShowError(caption, text);
    shapeBlinkTimer.stop();
    fieldShape->hide();
}

void ConnectionPage::OnShapeBlink() {
    fieldShape->setVisible(!fieldShape->isVisible());
}

void ConnectionPage::ShowPageBox(const QString& caption, const QString& text) {
    Messages().Show({caption, text, BoxIcon::Error, BoxButtons::Ok, this, true, QString()});
}

bool ConnectionPage::Handshake() {
    // Empty codes when no callback is set; they still go out in the request.
    const ClientCodes codes = clients_.currentCodes ? clients_.currentCodes() : ClientCodes{};
    const Packet request = HandshakeRequest(Bytes(codes.accessCode), Bytes(codes.deviceCode));
    // At least one attempt, even when the spinner reads 0.
    const int attempts = std::max(Bottom()->spnRetrials->value(), 1);
    main_->ShowProgress(50, str::HandshakeAttempt.arg(1).arg(attempts));
    // Retry progress is shown for this handshake only; the connection is dropped again in the
    // guard.
    const QMetaObject::Connection retries =
        connect(&session_->Link(), &LinkEngine::Retrying, this,
                [this](int next, int total, ExchangeResult why) {
                    const QString& text = why == ExchangeResult::BadReply
                                              ? str::HandshakeRetryBadReply
                                              : str::HandshakeRetryNoReply;
                    main_->ShowProgress(50, text.arg(next).arg(total));
                });
    const QPointer<ConnectionPage> self(this);
    // Runs on every return: it drops the retry connection, shows the last step for kClosingPauseMs
    // and then clears the bar. self is checked again after the pause, because the page may be gone
    // by then.
    const auto closing = qScopeGuard([this, self, retries] {
        if (!self) {
            return;
        }
        disconnect(retries);
        main_->ShowProgress(100, str::ExchangingCodes);
        ui::Pause(kClosingPauseMs);
        if (self) {
            main_->ShowProgress(0, QString());
        }
    });
    // The timeout spinner is in seconds and is passed in milliseconds, so 5 gives 5000.
    const HandshakeOutcome outcome = session_->Handshake(
        request, Bottom()->spnTimeOut->value() * 1000, attempts, NoReplyAdvice());
    // A failed exchange returns without a box here; the session was handed NoReplyAdvice for that
    // case.
    if (!self || outcome.exchange != ExchangeResult::Ok) {
        return false;
    }
    switch (outcome.answer) {
    case HandshakeAnswer::WrongAccessCode:
        ShowPageBox(str::WrongCodeCaption, str::WrongAccessCodeText);
        return false;
    case HandshakeAnswer::WrongDeviceCode:
        ShowPageBox(str::WrongCodeCaption, str::WrongDeviceCodeText);
        return false;
    case HandshakeAnswer::AlreadyActive:
        ShowPageBox(str::AlreadyActiveCaption, str::AlreadyActiveText);
        return false;
    case HandshakeAnswer::Accepted:
        if (status_.setTitleSuffix) {
            status_.setTitleSuffix(outcome.versionSuffix);
        }
        return true;
    case HandshakeAnswer::AcceptedNoVersion:
        return true;
    }
    // Reached only for an answer value outside the listed cases.
    return false;
}

QString ConnectionPage::NoReplyAdvice() const {
    // The USB advice names the port the link has open.
    return ChosenMode() == LinkMode::Usb ? str::NoReplyUsbAdvice.arg(session_->Link().PortName())
                                         : str::NoReplyGprsAdvice;
}

void ConnectionPage::DisconnectDevice() {
    // From here to the next handshake nothing but the disconnect request may go out:
    // no poll, no click, no transaction that was running.
    if (status_.setPolling) {
        status_.setPolling(false);
    }
    // The request is sent only when BeginDisconnect returns true; TearDown runs either way, while
    // the page still exists.
    if (session_->BeginDisconnect()) {
        if (main_) {
            main_->SetLinkButtons(false, false, false);
        }
        const QPointer<ConnectionPage> self(this);
        // The disconnect timeout is in seconds; the retry count comes from the shared bottom
        // panel.
        const bool said = session_->SendDisconnect(spnDisconnectTimeOut->value() * 1000,
                                                   Bottom()->spnRetrials->value());
        // The page may be gone after the exchange; then neither the box nor the teardown runs.
        if (!self) {
            return;
        }
        if (!said) {
            ShowPageBox(str::DisconnectErrorCaption, str::DisconnectErrorText);
        }
    }
    TearDown();
}

// Only the page's view is reset here, before the box that names the line that went away.
void ConnectionPage::OnSessionLost(LinkMode line) {
    ShowTornDown();
    Messages().Show({str::LinkLostCaption, str::LinkLostText, BoxIcon::Error, BoxButtons::Ok, this,
                     true,
                     line == LinkMode::Usb ? str::LinkLostUsbDetails : str::LinkLostGprsDetails});
}

// The session is torn down before the view is reset.
void ConnectionPage::TearDown() {
    session_->TearDown();
    ShowTornDown();
}

void ConnectionPage::ShowTornDown() {
    if (main_) {
        // Only Connect stays enabled, the same pattern as ShowLinkButtons(false).
        main_->SetLinkButtons(false, true, false);
        main_->SetConnectStatus(false);
    }
    if (status_.setPolling) {
        status_.setPolling(false);
    }
}

} // namespace zarvo::link
