#include "app/Program.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    zarvo::Program program;
    if (!program.Start()) {
        return 1;
    }
    return app.exec();
}
