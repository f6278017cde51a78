/*
 * Picks the manual's start page and shows it in a window of its own that can stay open beside the
 * main window. ManualFileIn returns index.en.html only when English is the current language and
 * that file exists; otherwise it returns index.html. The constructor puts a text browser above a
 * close button and renames the window after each page it loads. Open checks the file, loads it as
 * a local URL and brings the window to the front, so the same window serves later calls.
 */
#include "app/ManualWindow.h"

#include "base/MessageService.h"
#include "base/strings/Strings.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zarvo {

namespace {
constexpr int kManualWidth = 760;
constexpr int kManualHeight = 640;
} // namespace

QString ManualFileIn(const QString& folder) {
    const QString greek = folder + QStringLiteral("/Manual/index.html");
    if (str::CurrentLanguage() == str::Language::English) {
        const QString english = folder + QStringLiteral("/Manual/index.en.html");
        // A missing English page falls back to index.html rather than failing.
        return QFileInfo::exists(english) ? english : greek;
    }
    return greek;
}

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FManual"));
    // A window of its own beside the main one, not a box in front of it.
    setWindowFlag(Qt::Window);
    setWindowTitle(str::ManualCaption);
    resize(kManualWidth, kManualHeight);
    txtManual = new QTextBrowser(this);
    txtManual->setObjectName(QStringLiteral("txtManual"));
    txtManual->setAccessibleName(str::ManualTextName);
    // Links to outside pages go to the system's handler instead of loading into this browser.
    txtManual->setOpenExternalLinks(true);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* close = buttons->addButton(str::btnManualClose, QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("btnManualClose"));
    // Close has the reject role, so both it and Escape hide the dialog through reject(); the
    // window and its loaded page remain for the next Open.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* column = new QVBoxLayout(this);
    column->addWidget(txtManual, 1);
    column->addWidget(buttons);
    connect(txtManual, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = txtManual->documentTitle();
        // A page without a title of its own falls back to the fixed caption.
        setWindowTitle(title.isEmpty() ? str::ManualCaption : title);
    });
}

bool ManualWindow::Open(const QString& file) {
    // isFile is false both for a missing path and for a folder, so either case shows the box and
    // leaves the window hidden.
    if (!QFileInfo(file).isFile()) {
        ShowError(str::ManualCaption, str::ManualMissing.arg(file), parentWidget());
        return false;
    }
    txtManual->setSource(QUrl::fromLocalFile(file));
    show();
    raise();
    activateWindow();
    return true;
}

} // namespace zarvo
