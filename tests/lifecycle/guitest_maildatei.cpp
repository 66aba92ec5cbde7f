// "Maildatei erstellen" at start in the real window: hidden and unchecked, unless the
// command line (--maildatei) or klw.conf beside the database (Maildatei=true, ja, ...) ask for it.

#include <QCheckBox>
#include <QFile>
#include <QtTest>

#include "data/dm_sys.h"
#include "lifecycle/start.h"
#include "output/dm_dat.h"
#include "support/fakes.h"
#include "support/testdatabase.h"
#include "window/tfklw.h"

using namespace klw;

// Starts the real window with each mix of command line and klw.conf and checks the "cb_maildatei"
// box on screen and in the sheet, so the two ways of asking for the mail file are tested where the
// user sees them.
class MaildateiStartTest : public QObject {
    Q_OBJECT
private slots:
    void checkBoxAtStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // When empty, no file is written, so the row also covers a database folder without
        // klw.conf.
        QTest::addColumn<QByteArray>("conf");  // klw.conf; none when empty
        QTest::addColumn<bool>("on");
        QTest::newRow("neither") << QStringList{"klw"} << QByteArray() << false;
        QTest::newRow("--maildatei") << QStringList{"klw", "--maildatei"} << QByteArray() << true;
        QTest::newRow("klw.conf Maildatei=true") << QStringList{"klw"} << QByteArray("Maildatei=true\n") << true;
        QTest::newRow("klw.conf Maildatei=false") << QStringList{"klw"} << QByteArray("Maildatei=false\n") << false;
        QTest::newRow("klw.conf Maildatei=nein") << QStringList{"klw"} << QByteArray("Maildatei=nein\n") << false;
        QTest::newRow("klw.conf Maildatei=Ja") << QStringList{"klw"} << QByteArray("Maildatei=Ja\n") << true;
        // The key only counts outside any section; under "[Druck]" it is not read, so the box
        // stays hidden.
        QTest::newRow("klw.conf, key in a section of its own")
            << QStringList{"klw"} << QByteArray("[Druck]\nMaildatei=true\n") << false;
        // Both sources asking gives the same single "on", not an error or a toggle.
        QTest::newRow("both") << QStringList{"klw", "--maildatei"} << QByteArray("Maildatei=true\n") << true;
    }
    void checkBoxAtStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, conf);
        QFETCH(bool, on);
        test::TestDatabase database;
        if (!conf.isEmpty()) {
            // The file goes into the test database's "Datenbank" folder, where the start looks for
            // it beside the database.
            QFile file(database.dir.filePath("Datenbank/klw.conf"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(conf);
        }
        test::ScriptedScreen dialogs;
        TDM_SYS dmSys;
        TDM_DAT dmDat;
        // The options come from the same readStartOptions the program uses, so the test exercises
        // parsing and the window together.
        TFKLW window(dmSys, dmDat, &dialogs, database.programFolder(), readStartOptions(arguments));
        window.show();
        // Waiting until the window is active lets the start-up handling run before anything is
        // checked.
        QVERIFY(QTest::qWaitForWindowActive(&window));

        auto* box = qobject_cast<QCheckBox*>(window.control("cb_maildatei"));
        QCOMPARE(box->isVisible(), on);
        QCOMPARE(box->isChecked(), on);
        // The widget and the sheet's own record must agree; a box that shows ticked while the
        // sheet says otherwise would fail here.
        QCOMPARE(window.sheet().isChecked("cb_maildatei"), on);
        // The start must not raise any dialog, whichever source turned the box on.
        QCOMPARE(dialogs.texts(), QStringList());
        if (on) {  // the user may still take it off for this match
            // A real mouse click goes through the widget's signal, so this checks that the sheet
            // follows the widget and not just the start value.
            QTest::mouseClick(box, Qt::LeftButton);
            QVERIFY(!window.sheet().isChecked("cb_maildatei"));
        }
    }
};

QTEST_MAIN(MaildateiStartTest)
#include "guitest_maildatei.moc"
