#pragma once
// Keyboard and text rules of the connection page's GPRS fields.

#include <QObject>
#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;

namespace zarvo::link {

inline constexpr int kMaxTcpPort = 65535;

// Whether a clipboard text may be pasted into the port field.
bool IsIntegerText(const QString& text);

// The port field after a change: `text` when it is empty or a number up to
// 65535, "65535" above that (which is remembered too), and the remembered text
// when anything but 0 to 9 appears.
struct PortChange {
    QString text;
    QString remembered;
};
PortChange ApplyPortChange(const QString& text, const QString& remembered);

// Whether a key pressed in the port field may reach it. `clipboard` is read only
// for a paste.
bool PortKeyAllowed(const QKeyEvent& key, const std::function<QString()>& clipboard);

// Phone field: what a typed character does.
enum class PhoneKey { Accept, Drop, Connect };
PhoneKey ClassifyPhoneKey(const QKeyEvent& key);

// Applies PortKeyAllowed to a line edit.
class PortKeyFilter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Applies ClassifyPhoneKey to a line edit and calls `connect` on Enter.
class PhoneKeyFilter : public QObject {
    Q_OBJECT
public:
    PhoneKeyFilter(std::function<void()> connect, QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> connect_;
};

} // namespace zarvo::link
