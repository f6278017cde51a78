// Connecting, the code handshake and disconnecting.
#include "link/ui/ConnectionPage.h"

#include "base/MessageService.h"
#include "base/strings/LinkSessionStrings.h"
#include "base/strings/Strings.h"
#include "link/core/Requests.h"
#include "link/discovery/ExternalAddress.h"
#include "link/discovery/LocalAddress.h"
#include "link/discovery/ReachWarning.h"
#include "link/ui/BalloonHint.h"
#include "link/ui/HandshakeReply.h"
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
#include <QSpinBox>

#include <algorithm>
#include <array>

namespace zarvo::link {

namespace {
constexpr int kBalloonAnimation = 150;
constexpr int kBalloonDisplayMs = 3000;
constexpr int kBalloonWidth = 2000;
constexpr int kClosingPauseMs = 100;

std::string_view Bytes(const QByteArray& text) {
    return {text.constData(), static_cast<std::size_t>(text.size())};
}
} // namespace

bool ConnectionPage::HasClients() const {
    return clients_.hasClients && clients_.hasClients();
}

void ConnectionPage::btnConnectClick() {
    if (connecting_) {
        return; // the address lookup and the dialogs run events: a second click lands here
    }
    if (!HasClients()) {
        QCoreApplication::processEvents();
        Messages().Show({str::NoClientsCaption, str::NoClientsText, BoxIcon::Warning,
                         BoxButtons::Ok, nullptr, false, QString()});
        return;
    }
    connecting_ = true;
    const ui::Finally done([this] { connecting_ = false; });
    engine_->ResetCounters();
    main_->SetConnectStatus(false);
    engine_->SetUsbConnected(false);
    engine_->SetGprsConnected(false);
    engine_->SetClientConnected(false);
    if (rdbDirectConnection->isChecked()) {
        engine_->SetUsbConnected(ConnectUsb());
    } else if (rdbGPRSConnection->isChecked()) {
        engine_->SetGprsConnected(ConnectGprs());
        if (!engine_->GprsConnected()) {
            engine_->CloseServer();
        }
    }
    if (engine_->UsbConnected() || engine_->GprsConnected()) {
        ShowConnected();
    }
}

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
    main_->SetLinkButtons(connected, !connected, connected);
}

bool ConnectionPage::ConnectUsb() {
    const ui::BusyCursor hourglass{true};
    bool ok = false;
    const ui::Finally closing([this, &ok] {
        ShowLinkButtons(ok);
        engine_->ClosePort(); // the first request opens it again
    });
    engine_->SetPortName(PortNameOfEntry(cmbComPort->currentText()));
    if (!engine_->OpenPort()) {
        return false;
    }
    serial_.DiscardInput();
    serial_.DiscardOutput();
    main_->SetLinkButtons(false, false, false);
    ok = Handshake();
    return ok;
}

QString ConnectionPage::SmsText(const QString& publicAddress) const {
    return str::SmsKeyword + publicAddress + QLatin1Char(':') + edtGPRSPort->text();
}

bool ConnectionPage::ConnectGprs() {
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
    const ui::Finally closing([this, &ok] { ShowLinkButtons(ok); });
    QString address;
    const bool found = GetExternalIP(settings_, address);
    if (!found) {
        // Said, and the installer may type the address in the SMS dialog.
        Messages().Show({str::NoPublicAddressCaption, str::NoPublicAddressText, BoxIcon::Warning,
                         BoxButtons::Ok, window(), false, str::NoPublicAddressDetails});
    }
    const QString listenAddress = GetLocalIP(settings_);
    {
        SmsDialog sms(window());
        sms.lblSMSLabel1->setText(SmsText(address));
        sms.lblSMSLabel3->setText(edtGPRSPhone->text());
        if (found) {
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
    main_->SetLinkButtons(false, false, false);
    engine_->SetClientConnected(false);
    server_.Close();
    server_.SetListenAddress(QHostAddress(listenAddress),
                             static_cast<quint16>(edtGPRSPort->text().toUInt()));
    if (!server_.Open()) {
        ShowError(str::ListenErrorCaption, server_.ErrorString());
        return false;
    }
    {
        WaitConnectionDialog wait([this] { return engine_->ClientConnected(); }, window());
        wait.SetListenAddress(listenAddress, server_.ListenPort());
        if (wait.exec() != QDialog::Accepted) {
            return false;
        }
    }
    ok = Handshake();
    return ok;
}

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
    const ClientCodes codes = clients_.currentCodes ? clients_.currentCodes() : ClientCodes{};
    const Packet request = HandshakeRequest(Bytes(codes.accessCode), Bytes(codes.deviceCode));
    const int attempts = std::max(Bottom()->spnRetrials->value(), 1);
    main_->ShowProgress(50, str::HandshakeAttempt.arg(1).arg(attempts));
    const QMetaObject::Connection retries =
        connect(engine_.get(), &LinkEngine::Retrying, this,
                [this](int next, int total, ExchangeResult why) {
                    const QString& text = why == ExchangeResult::BadReply
                                              ? str::HandshakeRetryBadReply
                                              : str::HandshakeRetryNoReply;
                    main_->ShowProgress(50, text.arg(next).arg(total));
                });
    engine_->OpenSession(ChosenMode());
    engine_->SetNoReplyAdvice(NoReplyAdvice());
    bool accepted = false;
    const ui::Finally closing([this, retries, &accepted] {
        disconnect(retries);
        engine_->SetNoReplyAdvice({});
        if (accepted) {
            engine_->ConfirmSession();
        } else {
            engine_->EndSession();
        }
        main_->ShowProgress(100, str::ExchangingCodes);
        ui::Pause(kClosingPauseMs);
        main_->ShowProgress(0, QString());
    });
    std::array<std::uint8_t, kReplyArraySize> reply{};
    std::size_t length = 0;
    if (engine_->ExchangeRequest(request, reply, length, Bottom()->spnTimeOut->value() * 1000,
                                 attempts) != ExchangeResult::Ok) {
        return false;
    }
    const std::span<const std::uint8_t> frame(reply.data(), length);
    const HandshakeAnswer answer = ReadHandshakeAnswer(frame);
    accepted = answer == HandshakeAnswer::Accepted || answer == HandshakeAnswer::AcceptedNoVersion;
    switch (answer) {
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
            status_.setTitleSuffix(VersionTitleSuffix(frame));
        }
        return true;
    case HandshakeAnswer::AcceptedNoVersion:
        return true;
    }
    return false;
}

QString ConnectionPage::NoReplyAdvice() const {
    return ChosenMode() == LinkMode::Usb ? str::NoReplyUsbAdvice.arg(engine_->PortName())
                                         : str::NoReplyGprsAdvice;
}

void ConnectionPage::DisconnectDevice() {
    LinkEngine& link = *engine_;
    const bool linked = link.UsbConnected() || link.GprsConnected();
    const bool deviceGone = link.GprsConnected() && !link.ClientConnected();
    // From here to the next handshake nothing but the disconnect request may go out:
    // no poll, no click, no transaction that was running.
    if (status_.setPolling) {
        status_.setPolling(false);
    }
    if (linked && !deviceGone && !link.LinkBusy()) {
        link.SetLinkBusy(true);
        if (main_) {
            main_->SetLinkButtons(false, false, false);
        }
        link.CloseSession();
        const Packet request = DisconnectRequest();
        std::array<std::uint8_t, kReplyArraySize> reply{};
        std::size_t length = 0;
        const QPointer<ConnectionPage> alive(this);
        const ExchangeResult result =
            link.ExchangeRequest(request, reply, length, spnDisconnectTimeOut->value() * 1000,
                                 Bottom()->spnRetrials->value());
        if (!alive) {
            return;
        }
        // A line that went away during the disconnect has disconnected all the same.
        if (result != ExchangeResult::Ok && result != ExchangeResult::NoSession) {
            ShowPageBox(str::DisconnectErrorCaption, str::DisconnectErrorText);
        }
    }
    TearDown();
}

void ConnectionPage::OnSessionLost(LinkMode line) {
    TearDown();
    Messages().Show({str::LinkLostCaption, str::LinkLostText, BoxIcon::Error, BoxButtons::Ok, this,
                     true,
                     line == LinkMode::Usb ? str::LinkLostUsbDetails : str::LinkLostGprsDetails});
}

void ConnectionPage::TearDown() {
    LinkEngine& link = *engine_;
    link.EndSession();
    link.ClosePort();
    // After a GPRS link the port stops listening even when the device left first:
    // nothing may connect in once the link is down.
    if (link.ClientConnected() || (link.GprsConnected() && server_.IsOpen())) {
        link.CloseServer();
    }
    link.SetUsbConnected(false);
    link.SetGprsConnected(false);
    link.SetClientConnected(false);
    if (main_) {
        main_->SetLinkButtons(false, true, false);
        main_->SetConnectStatus(false);
    }
    if (status_.setPolling) {
        status_.setPolling(false);
    }
    link.SetLinkBusy(false);
}

} // namespace zarvo::link
