/*
 * Installs Qt's German translator at most once per application, and recognises an earlier install
 * by the translator's object name.
 */
#include "lifecycle/qt_german.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace klw {

bool installQtGerman()
{
    auto* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (app->findChild<QTranslator*>(QStringLiteral("qtbase_de"), Qt::FindDirectChildrenOnly))
        return true;
    auto* translator = new QTranslator(app);
    translator->setObjectName(QStringLiteral("qtbase_de"));
    if (!translator->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // Deleting the failed translator keeps the object-name check above from taking it for an
        // installed one on the next call.
        delete translator;
        return false;
    }
    return true;
}

}  // namespace klw
