// A bare Qt main window of the program's size, reporting its first paint.
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zarvo::bench::FirstPaint watch;
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("ZarvoG")));
    window.statusBar()->showMessage(QStringLiteral("DISCONNECTED"));
    window.resize(1008, 769);
    window.show();
    return app.exec();
}
