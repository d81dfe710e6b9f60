#pragma once
// What the program sets on its QApplication before the first screen: its
// names, the screen font, and Qt's own texts in Japanese.

class QApplication;

namespace tolvan {

// Names the application for the desktop, keeps it running while screens
// change, maps the screen font to the installed Japanese gothic, and loads
// Qt's Japanese translations.
void SetUpApplication(QApplication& app);

// Loads Qt's own Japanese texts (the standard buttons, the file and print
// dialogs) from the translations shipped with Qt; false when they are not
// installed, in which case those texts stay English.
bool InstallQtJapanese(QApplication& app);

}  // namespace tolvan
