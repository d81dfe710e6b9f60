#include "app/application_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "ui/screen_scale.h"

namespace tolvan {

bool InstallQtJapanese(QApplication& app) {
    // qtbase alone holds the buttons and dialogs the program shows; the file
    // is named outright, so loading it is one small mapped file and no search
    // through the locale's names (qt_ja would pull in every other module's).
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void SetUpApplication(QApplication& app) {
    QApplication::setApplicationName(QStringLiteral("tolvan5"));
    // Wayland desktops match the window to its desktop entry (name, icon) by this.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.tolvan5"));
    // Screens end the program through the exit sequence only.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallScreenFont();
    InstallQtJapanese(app);
}

}  // namespace tolvan
