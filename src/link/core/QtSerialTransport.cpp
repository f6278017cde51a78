#include "link/core/QtSerialTransport.h"

namespace zarvo::link {

QtSerialTransport::QtSerialTransport(QObject* parent) : SerialTransport(parent) {
    // Applied by QSerialPort when the port opens. setRequestToSend and
    // setDataTerminalReady are deliberately never called: the lines are not driven.
    port_.setBaudRate(QSerialPort::Baud9600);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    connect(&port_, &QSerialPort::readyRead, this, &Transport::BytesArrived);
    connect(&port_, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) {
        // The device went away (USB unplugged): close, so the next request reopens.
        if (e == QSerialPort::ResourceError && port_.isOpen()) {
            port_.close();
        }
    });
}

void QtSerialTransport::SetPortName(const QString& name) {
    port_.setPortName(name);
}

QString QtSerialTransport::PortName() const {
    return port_.portName();
}

bool QtSerialTransport::Open() {
    if (port_.isOpen()) {
        return true;
    }
    return port_.open(QIODevice::ReadWrite);
}

void QtSerialTransport::Close() {
    if (port_.isOpen()) {
        port_.close();
    }
}

bool QtSerialTransport::IsOpen() const {
    return port_.isOpen();
}

qint64 QtSerialTransport::Write(std::span<const std::uint8_t> bytes) {
    if (!port_.isOpen()) {
        return -1;
    }
    const qint64 n =
        port_.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    port_.flush(); // hands what it can to the driver now, without blocking
    return n;
}

qint64 QtSerialTransport::BytesAvailable() const {
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

qint64 QtSerialTransport::Read(std::span<std::uint8_t> into) {
    if (!port_.isOpen() || into.empty()) {
        return 0;
    }
    return port_.read(reinterpret_cast<char*>(into.data()), static_cast<qint64>(into.size()));
}

void QtSerialTransport::DiscardInput() {
    if (port_.isOpen()) {
        port_.clear(QSerialPort::Input);
    }
}

void QtSerialTransport::DiscardOutput() {
    if (port_.isOpen()) {
        port_.clear(QSerialPort::Output);
    }
}

} // namespace zarvo::link
