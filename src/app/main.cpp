// KLW: the match report sheet of a darts league match.

#include <QApplication>
#include <cstdio>

#include "data/dm_sys.h"
#include "lifecycle/qt_german.h"
#include "lifecycle/start.h"
#include "output/dm_dat.h"
#include "window/tfklw.h"

namespace {

void germanOrWarn()
{
    if (!klw::installQtGerman())
        std::fputs("klw: Qts deutsche Übersetzungen (Paket qt6-translations-l10n) fehlen; "
                   "Qts eigene Dialoge bleiben englisch.\n",
                   stderr);
}

}  // namespace

int main(int argc, char* argv[])
{
    // The help and the version need no window system: they answer over ssh and in a
    // terminal without a display.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (klw::asksOnlyForText(raw)) {
        QCoreApplication app(argc, argv);
        germanOrWarn();
        klw::readStartOptions(QCoreApplication::arguments());
        return 0;
    }
    QApplication app(argc, argv);
    germanOrWarn();
    // The user's settings (the sheet's zoom) under "MEKO/KLW": ~/.config/MEKO/KLW.conf, or
    // HKEY_CURRENT_USER\Software\MEKO\KLW on Windows.
    QApplication::setOrganizationName(QStringLiteral("MEKO"));
    QApplication::setApplicationName(QStringLiteral("KLW"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/pictures/sicherung.jpg")));
    // Ties the window to the menu entry and its icon on desktops that match by file name.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.meko_dart.klw"));
    // Qt has taken its own options (-platform, ...) out of the arguments by now.
    const klw::StartOptions optionen = klw::readStartOptions(QApplication::arguments());

    klw::TDM_SYS DM_SYS;
    klw::TDM_DAT DM_DAT;
    klw::TFKLW FKLW(DM_SYS, DM_DAT, nullptr, {}, optionen);
    FKLW.show();
    return app.exec();
}
