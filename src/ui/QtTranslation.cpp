/*
 * Installs Qt's own Greek catalogue, qt_el from the resource folder's translations subfolder, for
 * the whole application.
 */
#include "ui/QtTranslation.h"

#include <QCoreApplication>
#include <QTranslator>

namespace zarvo::ui {

bool LoadQtTranslation(const QString& resourceFolder) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qt_el"),
                          resourceFolder + QStringLiteral("/translations"))) {
        // A translator that failed to load is freed here, since nothing else holds it.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

} // namespace zarvo::ui
