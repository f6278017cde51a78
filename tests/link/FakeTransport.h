#pragma once
// Fake transports for the exchange tests: record every write and discard, feed
// received bytes on demand, fail on demand. A Device plays a script of replies,
// one reply per write, each a list of timed steps.

#include "link/core/LinkEngine.h"
#include "link/core/Transport.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <functional>

namespace zarvo::test {

// The behaviour both fakes share, over either interface.
template <class Base> class FakeTransportT : public Base {
public:
    // Set by the test.
    bool openFails = false;
    int shortWritesFrom = -1; // from this write on, Write accepts one byte less
    qint64 readLimit = 0;     // at most this many bytes per Read (0: no limit)
    std::function<void(int index, const QByteArray& bytes)> onWrite;

    // Recorded.
    QList<QByteArray> writes;
    int opens = 0;
    int discardInputs = 0;
    int discardOutputs = 0;
    QByteArray inbox;
    bool open = false;

    // Bytes arrive from the device.
    void Feed(const QByteArray& bytes) {
        inbox += bytes;
        emit this->BytesArrived();
    }

    bool Open() override {
        ++opens;
        open = !openFails;
        return open;
    }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    qint64 Write(std::span<const std::uint8_t> bytes) override {
        const QByteArray b(reinterpret_cast<const char*>(bytes.data()),
                           static_cast<qsizetype>(bytes.size()));
        const int index = static_cast<int>(writes.size());
        writes.append(b);
        const bool shortWrite = shortWritesFrom >= 0 && index >= shortWritesFrom;
        if (onWrite && !shortWrite) {
            onWrite(index, b);
        }
        return shortWrite ? b.size() - 1 : b.size();
    }
    qint64 BytesAvailable() const override { return inbox.size(); }
    qint64 Read(std::span<std::uint8_t> into) override {
        qint64 n = std::min<qint64>(inbox.size(), static_cast<qint64>(into.size()));
        if (readLimit > 0) {
            n = std::min(n, readLimit);
        }
        std::memcpy(into.data(), inbox.constData(), static_cast<std::size_t>(n));
        inbox.remove(0, n);
        return n;
    }
    void DiscardInput() override {
        ++discardInputs;
        inbox.clear();
    }
    void DiscardOutput() override { ++discardOutputs; }
};

class FakeSerial : public FakeTransportT<link::SerialTransport> {
public:
    void SetPortName(const QString& name) override { portName = name; }
    QString PortName() const override { return portName; }
    QString portName;
};

class FakeServer : public FakeTransportT<link::ServerTransport> {
public:
    // 0: no client; 1: a client that is not in the connected state; 2: connected.
    int client = 2;

    void SetListenAddress(const QHostAddress&, quint16 p) override { port = p; }
    quint16 ListenPort() const override { return port; }
    QString ErrorString() const override { return {}; }
    int ClientCount() const override { return client > 0 ? 1 : 0; }
    bool ClientIsConnected() const override { return client == 2; }
    void DisconnectAll() override { client = 0; }
    void Close() override {
        DisconnectAll();
        open = false;
    }
    // The device connects in or drops its connection.
    void ConnectClient() {
        client = 2;
        emit ClientConnected();
    }
    void DropClient() {
        client = 0;
        emit ClientDisconnected();
    }
    quint16 port = 0;
};

// One timed step of a reply: bytes from the device, a user's cancel, or the
// device dropping its TCP connection.
struct Step {
    enum Kind { Bytes, Cancel, Drop };
    int delayMs = 0;
    QByteArray bytes;
    Kind kind = Bytes;
};
using Response = QList<Step>; // what happens after one write (empty: silence)
using Script = QList<Response>;

inline Step After(int ms, const QByteArray& bytes) {
    return {ms, bytes, Step::Bytes};
}
inline Step CancelAfter(int ms) {
    return {ms, {}, Step::Cancel};
}
inline Step DropAfter(int ms) {
    return {ms, {}, Step::Drop};
}

// Plays a script against the engine: after write i, the steps of script[i].
class Device : public QObject {
public:
    Device(link::LinkEngine& engine, FakeSerial& serial, FakeServer& server, Script script)
        : engine_(&engine), serial_(&serial), server_(&server), script_(std::move(script)) {
        serial.onWrite = [this](int, const QByteArray&) { Play(serial_); };
        server.onWrite = [this](int, const QByteArray&) { Play(server_); };
    }

private:
    template <class T> void Play(QPointer<T> target) {
        const int index = writes_++;
        if (index >= script_.size()) {
            return;
        }
        for (const Step& step : script_[index]) {
            QTimer::singleShot(step.delayMs, Qt::PreciseTimer, this, [this, target, step] {
                switch (step.kind) {
                case Step::Bytes:
                    if (target) {
                        target->Feed(step.bytes);
                    }
                    break;
                case Step::Cancel:
                    if (engine_) {
                        engine_->RequestCancel();
                    }
                    break;
                case Step::Drop:
                    if (server_) {
                        server_->DropClient();
                    }
                    break;
                }
            });
        }
    }

    QPointer<link::LinkEngine> engine_;
    QPointer<FakeSerial> serial_;
    QPointer<FakeServer> server_;
    Script script_;
    int writes_ = 0; // over both transports
};

} // namespace zarvo::test

Q_DECLARE_METATYPE(zarvo::test::Script)
