#pragma once
// The byte transports of the device link. The exchange talks to these
// interfaces only; the connection page hands it the real ones (QtSerialTransport,
// QtServerTransport) and tests hand it fakes.

#include "link/core/PortOpenFailure.h"

#include <QHostAddress>
#include <QObject>
#include <QString>

#include <cstdint>
#include <span>

namespace zarvo::link {

class Transport : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Returns the count of bytes accepted for sending (negative on an error).
    virtual qint64 Write(std::span<const std::uint8_t> bytes) = 0;
    // Bytes waiting to be read.
    virtual qint64 BytesAvailable() const = 0;
    // Reads at most into.size() bytes; returns the count read, 0 or negative
    // when nothing could be read.
    virtual qint64 Read(std::span<std::uint8_t> into) = 0;
    // Drops every received byte not read yet.
    virtual void DiscardInput() = 0;
    // Drops every byte not sent yet, where the transport can.
    virtual void DiscardOutput() = 0;

signals:
    // New bytes can be read.
    void BytesArrived();
    // The line went away under an open port (a USB converter pulled out); the
    // transport has closed itself.
    void Lost();
};

// The USB link: a serial port at 9600 8N1.
class SerialTransport : public Transport {
    Q_OBJECT
public:
    using Transport::Transport;

    // A port name ("ttyUSB0") or a full device path ("/dev/pts/5", a symlink).
    // Takes effect at the next Open().
    virtual void SetPortName(const QString& name) = 0;
    virtual QString PortName() const = 0;
    // Why the last Open() failed; a transport that cannot tell says nothing more.
    virtual PortOpenFailure LastOpenFailure() const { return {}; }
};

// The GPRS link: a TCP server that accepts one device. Open() listens on the
// address and port set with SetListenAddress(); Close() disconnects the client
// and stops listening; IsOpen() tells whether it listens. Write, Read and the
// discards act on the connected client.
class ServerTransport : public Transport {
    Q_OBJECT
public:
    using Transport::Transport;

    virtual void SetListenAddress(const QHostAddress& address, quint16 port) = 0;
    // The port actually listened on (the one set, or the one chosen for port 0).
    virtual quint16 ListenPort() const = 0;
    // Why the last Open() failed.
    virtual QString ErrorString() const = 0;
    // 0 or 1: a further device is turned away at once.
    virtual int ClientCount() const = 0;
    // The client is in the connected state, the only one that allows a write.
    virtual bool ClientIsConnected() const = 0;
    // Closes the client connection, without ClientDisconnected.
    virtual void DisconnectAll() = 0;

signals:
    // A device connected and was accepted.
    void ClientConnected();
    // The accepted device closed its connection (not emitted for DisconnectAll).
    void ClientDisconnected();
};

} // namespace zarvo::link
