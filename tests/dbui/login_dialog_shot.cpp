// Draws the server login dialog into a PNG, offscreen or on a screen, and keeps
// it shown for SECONDS so the screen can be captured too; "refused" shows it as
// it is asked again after a refused password:
//   login_dialog_shot FILE.png [SECONDS [refused]]
#include "base/strings/ServerStrings.h"
#include "db/ui/ServerLoginDialog.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 0;
    const bool refused = argc > 3 && std::strcmp(argv[3], "refused") == 0;
    zarvo::db::ServerLoginDialog dialog;
    dialog.Prepare({QStringLiteral("db.example.lan"), 5432, QStringLiteral("zarvog"),
                    QStringLiteral("maria"),
                    refused ? QString(zarvo::str::ServerLoginPasswordRefused) : QString()});
    dialog.show();
    QApplication::processEvents();
    if (!dialog.grab().save(QString::fromLocal8Bit(argv[1]))) {
        return 1;
    }
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
