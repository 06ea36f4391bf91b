/*
 * Installs Qt's own Polish translations from Qt's translations folder and returns whether they
 * were loaded and installed.
 */
#include "ui/main/PolishTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace oplix::ui {

bool LoadPolishTranslations(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    // The file name is built from "qtbase", the "_" prefix and the Polish/Poland locale's name
    // forms, searched in Qt's installed translations path.
    if (!translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Freed at once on failure; on success it stays, owned by the application object.
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace oplix::ui
