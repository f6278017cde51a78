#include "app/CommandLine.h"
#include "app/Program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (const std::optional<int> exitCode = zarvo::HandleCommandLine(argc, argv)) {
        return *exitCode;
    }
    QApplication app(argc, argv);
    // Lets the desktop match the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("gr.zarvo.zarvog"));
    zarvo::Program program;
    if (!program.Start()) {
        return 1;
    }
    return app.exec();
}
