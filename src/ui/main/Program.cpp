/*
 * Sets the program's display name, desktop file name and multi-size icon, then runs the program:
 * translations, windows from the command-line arguments, and the event loop.
 */
#include "ui/main/Program.h"

#include <QApplication>
#include <QIcon>

#include "ui/main/PolishTranslations.h"
#include "ui/main/ProgramWindows.h"

namespace oplix::ui {

void SetProgramIdentity() {
    QApplication::setApplicationDisplayName(QStringLiteral("Oplix - Test 4.0"));
    QGuiApplication::setDesktopFileName(QStringLiteral("oplix-test"));
    QIcon icon;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Each size is read from the resource ":/icon/N" and registered for that pixel size.
        icon.addFile(QStringLiteral(":/icon/%1").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);
}

int RunProgram(QApplication& application, const std::vector<std::string>& journalLines) {
    SetProgramIdentity();
    // Its result is ignored; the program runs with or without the translations.
    LoadPolishTranslations(application);
    // The windows live on this stack frame for exactly as long as the event loop runs.
    ProgramWindows windows;
    // mid(1) drops the program's own path and leaves only the user's arguments.
    windows.Prepare(application.arguments().mid(1), journalLines);
    return application.exec();
}

}  // namespace oplix::ui
