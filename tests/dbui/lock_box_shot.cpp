// Draws the box an installer gets when another is already editing the client,
// as the program shows it, into a PNG, and keeps it shown for SECONDS so the
// screen can be captured too:
//   lock_box_shot FILE.png [SECONDS]
// The date and time are written as the desktop's locale (LANG) writes them.
#include "base/MessageService.h"
#include "db/ui/CardFileBoxes.h"
#include "ui/QtMessageService.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[1]);
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 0;
    zarvo::ui::QtMessageService onScreen;
    zarvo::SetMessageService(&onScreen);
    int result = 1;
    // The box is modal: it is drawn from inside its own event loop, once laid out.
    QTimer::singleShot(200, &app, [&result, &file, seconds] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box) {
            QApplication::exit(1);
            return;
        }
        result = box->grab().save(file) ? 0 : 1;
        QTimer::singleShot(seconds * 1000, box, &QWidget::close);
    });
    zarvo::db::CardFileBoxes().ClientLocked(
        QStringLiteral("maria"), QDateTime(QDate(2026, 3, 12), QTime(9, 41), Qt::LocalTime));
    zarvo::SetMessageService(nullptr);
    return result;
}
