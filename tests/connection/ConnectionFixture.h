#pragma once
// A connection page wired as the main window wires it: a recording main window,
// the real status page, a card with the factory codes, a settings file whose
// IP services point at a local echo and whose listening address is 127.0.0.1, and dialogs answered
// by a modal watcher.

#include "base/IniFile.h"
#include "link/ui/ConnectionPage.h"
#include "pages/monitoring/StatusPage.h"
#include "support/ScriptedMessageService.h"
#include "ui/MainOps.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace zarvo::test {

class RecordingMain : public ui::MainOps {
public:
    explicit RecordingMain(link::ConnectionPage& page) : page_(page) {}
    void SetLinkButtons(bool commands, bool connect, bool linkUp) override {
        last = {commands, connect, linkUp};
        page_.btnConnect->setEnabled(connect);
        page_.btnDisconnect->setEnabled(linkUp);
    }
    void ShowProgress(int, const QString& text) override {
        if (!text.isEmpty() && (progress.isEmpty() || progress.back() != text)) {
            progress << text;
        }
    }
    void ShowInfo(const QString&) override {}
    void EnableClientEditing(bool) override {}
    void SetConnectStatus(bool on) override { connected = on; }
    void ShowConnectionPage() override { ++pageShown; }

    struct Buttons {
        bool commands = false, connect = true, linkUp = false;
        bool operator==(const Buttons&) const = default;
    };
    Buttons last;
    bool connected = false;
    int pageShown = 0;
    QStringList progress; // the progress texts, each change once

private:
    link::ConnectionPage& page_;
};

// Answers the IP-echo request with the loopback address, as a plain-text service.
class EchoService : public QObject {
public:
    EchoService() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++asked;
                QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                    if (!s->peek(4096).contains("\r\n\r\n")) {
                        return;
                    }
                    s->readAll();
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\n127.0.0.1\n");
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(server_.serverPort()); }
    int asked = 0;

private:
    QTcpServer server_;
};

// Acts on every modal dialog that comes up while a click runs its nested loops.
class ModalWatcher : public QObject {
public:
    explicit ModalWatcher(std::function<void(QWidget*)> act) : act_(std::move(act)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != handled_) {
                handled_ = modal;
                seen.append(modal->objectName());
                act_(modal);
            }
        });
        timer_.start();
    }
    QStringList seen;

private:
    std::function<void(QWidget*)> act_;
    QTimer timer_;
    QPointer<QWidget> handled_; // a dialog freed and the next one may share an address
};

inline quint16 FreeTcpPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

struct ConnectionFixture {
    ConnectionFixture() {
        settings = std::make_unique<IniFile>(dir.filePath(QStringLiteral("zarvog.ini")));
        const QString section = QStringLiteral("IP Services");
        for (const char* key : {"Service1", "Service2", "Service3"}) {
            settings->WriteString(section, QString::fromLatin1(key), echo.Url());
        }
        // The program listens on loopback, and the simulated device dials it there.
        settings->WriteString(QStringLiteral("Connection Settings"),
                              QStringLiteral("ListenAddress"), QStringLiteral("127.0.0.1"));
        page.InitConnectionPage(*settings);
        page.SetStatusViews(
            {[this](bool on) { on ? status.tmrStatus.start() : status.tmrStatus.stop(); },
             [this] { status.GetStatus(); },
             [this](const QString& s) { status.SetTitleSuffix(s); }},
            &pane);
        page.SetClientSource(
            {[this] { return hasClients; }, [this] { return codes; }, [this] { return card; }});
        status.InitPage();
        // Short waits: a missing reply must not hold a test for long.
        for (QSpinBox* spin : page.TransmitSpinners()) {
            spin->setValue(1);
        }
        for (QSpinBox* spin : status.TransmitSpinners()) {
            spin->setValue(1);
        }
    }

    QTemporaryDir dir;
    ScriptedMessageService boxes;
    EchoService echo;
    std::unique_ptr<IniFile> settings;
    // Made before the page that reports to it; it only keeps the page's address.
    RecordingMain main{page};
    link::ConnectionPage page{ui::PageContext{nullptr, nullptr, &main}};
    monitoring::StatusPage status{ui::PageContext{&page.Link(), nullptr, &main}};
    QLabel pane;
    bool hasClients = true;
    link::ClientCodes codes{"1234", "1111"};
    link::ClientLinkFields card;
};

} // namespace zarvo::test
