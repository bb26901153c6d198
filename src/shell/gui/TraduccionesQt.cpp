#include "shell/gui/TraduccionesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vintara {

bool InstalarTraduccionesQt(QCoreApplication& app) {
    // Every text of the application and of its message tables is Catalan, whatever the
    // desktop's language; Qt's texts follow it.
    const QLocale catalan(QLocale::Catalan, QLocale::Spain);
    // Month names and sizes shown by Qt's dialogs follow too (the application formats its
    // own numbers and dates with fixed conventions, never through QLocale).
    QLocale::setDefault(catalan);
    auto* traductor = new QTranslator(&app);
    if (!traductor->load(catalan, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traductor;
        return false;
    }
    return QCoreApplication::installTranslator(traductor);
}

} // namespace vintara
