#pragma once
// Every message box of the program goes through this service, so that one
// place decides how a box looks and tests can answer boxes without a screen.

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace zarvo {

enum class BoxIcon { None, Information, Warning, Error };
enum class BoxButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class BoxAnswer { Ok, Cancel, Yes, No };

struct BoxRequest {
    QString caption;
    QString text;
    BoxIcon icon = BoxIcon::None;
    BoxButtons buttons = BoxButtons::Ok;
    QWidget* owner = nullptr;
    bool onTop = false;
    // Shown under the text, apart from it: the text stays the box's own.
    QString details;
    // The button Enter presses; unset, the platform's usual one. A question whose
    // "yes" destroys something defaults to the safe answer.
    std::optional<BoxAnswer> defaultAnswer = std::nullopt;
    // Own captions for the buttons, in the order of `buttons` (Yes, No, Cancel; Ok,
    // Cancel). With them the first button is both the default and Escape, so a box
    // that offers actions is left by Enter or Escape doing none of them.
    QStringList buttonTexts = {};
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual BoxAnswer Show(const BoxRequest& request) = 0;
};

// The service in force. The program installs the on-screen one at start-up;
// tests install a scripted one.
MessageService& Messages();
void SetMessageService(MessageService* service);

// The conventional boxes.
void ShowError(const QString& caption, const QString& text, QWidget* owner = nullptr);
void ShowInformation(const QString& text, QWidget* owner = nullptr);
BoxAnswer AskQuestion(const QString& caption, const QString& text, BoxButtons buttons,
                      QWidget* owner = nullptr,
                      std::optional<BoxAnswer> defaultAnswer = std::nullopt);

} // namespace zarvo
