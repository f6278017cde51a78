#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace zarvo::ui {

bool LoadQtTranslation(const QString& programFolder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qt_el"),
                          programFolder + QStringLiteral("/translations"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zarvo::ui
