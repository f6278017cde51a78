#pragma once
// The USB link on QSerialPort: 9600 baud, 8 data bits, no parity, 1 stop bit, no
// flow control. RTS and DTR are left as the driver has them.

#include "link/core/Transport.h"

#include <QSerialPort>

namespace zarvo::link {

class QtSerialTransport final : public SerialTransport {
    Q_OBJECT
public:
    explicit QtSerialTransport(QObject* parent = nullptr);

    void SetPortName(const QString& name) override;
    QString PortName() const override;

    bool Open() override;
    void Close() override;
    bool IsOpen() const override;
    qint64 Write(std::span<const std::uint8_t> bytes) override;
    qint64 BytesAvailable() const override;
    qint64 Read(std::span<std::uint8_t> into) override;
    void DiscardInput() override;
    void DiscardOutput() override;

    // Why the last Open() failed.
    QString ErrorString() const { return port_.errorString(); }
    PortOpenFailure LastOpenFailure() const override { return failure_; }

private:
    // Asks the system about the path after Qt could not open it.
    PortOpenFailure DiagnoseOpenFailure() const;

    QSerialPort port_;
    PortOpenFailure failure_;
};

} // namespace zarvo::link
