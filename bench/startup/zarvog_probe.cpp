// The program as main() starts it, reporting its first paint.
#include "FirstPaint.h"
#include "app/Program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zarvo::bench::FirstPaint watch;
    zarvo::Program program;
    if (!program.Start()) {
        return 1;
    }
    return app.exec();
}
