// The middle mouse button pastes the X selection into a one-line field of the real window
// (only X has the selection): a line break becomes a blank, a text too long is refused.

#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "support/fakes.h"
#include "support/testdatabase.h"
#include "window/tfklw.h"

using namespace klw;

class PasteSelectionTest : public QObject {
    Q_OBJECT

private slots:
    void middleButtonPastesTheSelection()
    {
        QVERIFY2(QGuiApplication::clipboard()->supportsSelection(), "runs on X only");
        test::TestDatabase database;
        test::ScriptedScreen dialogs;
        TDM_SYS dmSys;
        TDM_DAT dmDat;
        TFKLW window(dmSys, dmDat, &dialogs, database.programFolder());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* team = qobject_cast<QLineEdit*>(window.control("f_gastteam"));

        QGuiApplication::clipboard()->setText(QStringLiteral("Bulls\nEye"), QClipboard::Selection);
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection), QStringLiteral("Bulls\nEye"));
        QTest::mouseClick(team, Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(team->text(), QStringLiteral("Bulls Eye"));
        QCOMPARE(window.sheet().text("f_gastteam"), QStringLiteral("Bulls Eye"));
        QCOMPARE(dialogs.texts(), QStringList{});

        QGuiApplication::clipboard()->setText(QString(40000, QLatin1Char('x')), QClipboard::Selection);
        QTest::mouseClick(team, Qt::MiddleButton, {}, QPoint(5, 5));
        QCOMPARE(window.sheet().text("f_gastteam"), QStringLiteral("Bulls Eye"));
        QCOMPARE(dialogs.shown.size(), 1);
    }
};

QTEST_MAIN(PasteSelectionTest)
#include "x11test_paste_selection.moc"
