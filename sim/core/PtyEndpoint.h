#pragma once
// The device behind a pseudo-terminal, as it appears on USB: the tool opens
// the slave side like a serial port. The master side is in raw mode at 9600
// 8N1 (a pty ignores the speed; the Wire paces the bytes). The endpoint keeps
// a descriptor of the slave open itself, so the tool may open and close the
// port as often as it likes (it closes it after every handshake) without the
// master seeing a hang-up; bytes sent while nobody reads are lost once the
// slave's input queue is full, as on a real line.
//
// A drop fault closes the pseudo-terminal, so the tool's open port fails like
// an unplugged cable, and opens a new one at once (new slave path, the link
// re-pointed at it, Opened emitted again). Closing a pseudo-terminal discards
// what its slave has not read yet, so the close waits until the tool has read
// the bytes already sent (at most half a second), as they would have reached
// it over a cable before it was pulled.

#include "sim/core/Wire.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QSocketNotifier;

namespace zarvo::sim {

class PtyEndpoint : public QObject, private Wire::Sink {
    Q_OBJECT
public:
    PtyEndpoint(SimDevice& device, LinkTiming timing, QObject* parent = nullptr);
    ~PtyEndpoint() override;

    // Opens the pseudo-terminal. With a link path, a symbolic link there names
    // the slave (an existing symbolic link is replaced; any other file there is
    // refused). False and ErrorString on failure.
    bool Open(const QString& linkPath = {});
    // Closes it and removes the link.
    void Close();
    bool IsOpen() const { return master_ >= 0; }

    QString SlavePath() const { return slavePath_; }
    QString LinkPath() const { return linkPath_; }
    QString ErrorString() const { return error_; }
    Wire& LinkWire() { return wire_; }
    // Reply bytes the slave's full input queue refused (nobody reading).
    std::size_t LostBytes() const { return lost_; }

signals:
    void Opened(const QString& slavePath);
    void HungUp();

private:
    void Send(std::span<const std::uint8_t> bytes) override;
    void HangUp() override;
    void FinishHangUp();
    void OnReadable();
    void CloseDescriptors();

    Wire wire_;
    int master_ = -1;
    int slave_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer drain_;
    QDeadlineTimer drainDeadline_;
    QString slavePath_;
    QString linkPath_;
    QString error_;
    std::size_t lost_ = 0;
};

} // namespace zarvo::sim
