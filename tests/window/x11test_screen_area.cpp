// The main window on a real X server of 1280 x 1024 whose desktop keeps a panel: the
// window stays within the screen's free area, as the window manager gives it in
// _NET_WORKAREA, and its bottom row of buttons can be scrolled into view above the panel.

#include <QAbstractButton>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "support/database_window.h"
#include "support/fakes.h"
#include "window/tfklw.h"

using namespace klw;

class ScreenAreaTest : public QObject {
    Q_OBJECT

    static bool setWorkArea(const QRect& area)
    {
        const QString value =
            QStringLiteral("%1,%2,%3,%4").arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height());
        return QProcess::execute(QStringLiteral("xprop"),
                                 {"-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", value}) == 0;
    }

private slots:
    void initTestCase() { QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on X only"); }

    void windowStaysInTheFreeArea_data()
    {
        QTest::addColumn<QRect>("free");
        QTest::newRow("panel at the bottom") << QRect(0, 0, 1280, 960);
        QTest::newRow("bar at the top, dock at the left") << QRect(48, 28, 1232, 996);
        QTest::newRow("panels all around") << QRect(40, 30, 1200, 900);
    }
    void windowStaysInTheFreeArea()
    {
        QFETCH(QRect, free);
        QScreen* screen = QGuiApplication::primaryScreen();
        QCOMPARE(screen->geometry(), QRect(0, 0, 1280, 1024));
        QVERIFY(setWorkArea(free));
        QTRY_COMPARE(screen->availableGeometry(), free);

        test::DatabaseWindow shown;
        TFKLW& window = *shown.window;
        QVERIFY(shown.show());
        QTest::qWait(100);
        QVERIFY2(free.contains(window.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                       .arg(window.frameGeometry().x())
                                                                       .arg(window.frameGeometry().y())
                                                                       .arg(window.frameGeometry().width())
                                                                       .arg(window.frameGeometry().height())));
        QCOMPARE(window.geometry(), free);  // no window manager here: the window takes the whole free area

        // The bottom row scrolled into view lies above the panel.
        auto* scroll = window.findChild<QScrollArea*>();
        for (const ControlId name : std::array<ControlId, 3>{"bt_ende", "Image2", "f_bde2"}) {
            QWidget* control = window.control(name);
            scroll->ensureWidgetVisible(control);
            const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
            QVERIFY2(free.contains(onScreen), qPrintable(name.name()));
            QVERIFY2(scroll->viewport()->rect().contains(
                         QRect(control->mapTo(scroll->viewport(), QPoint(0, 0)), control->size())),
                     qPrintable(name.name()));
        }
    }
};

QTEST_MAIN(ScreenAreaTest)
#include "x11test_screen_area.moc"
