#pragma once
// Qt's own dialogs (file, overwrite, colour, print, the preview's tool bar, the standard
// buttons of message boxes) in German: Qt's German translations on the application.

namespace klw {

// Installs Qt's German translations (qtbase_de from Qt's translations folder) on the
// running application, once; later calls do nothing. Call it before the first window.
// False when the translations are not installed: Qt's dialogs then stay English.
bool installQtGerman();

}  // namespace klw
