// The whole sheet on a laptop's screen: for each screen size and display scaling, a virtual
// X server of that size with a task bar, and the program's window on it at that scaling
// (QT_SCALE_FACTOR). The window stays within the free area, the sheet is fitted between
// 80 % and 100 % of the system's scaling, and every control shows without scrolling. Each
// screen runs in a process of its own (the scaling is fixed when the application starts);
// it leaves a screenshot in build/screenshots/.

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QtTest>

#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "sheet/tables.h"
#include "support/database_window.h"
#include "support/fakes.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

const char* const kChildRole = "KLW_FIT_ON_SCREEN";  // the free area, device pixels "x,y,w,h"
const char* const kShotName = "KLW_FIT_SHOT";
const char* const kScrolls = "KLW_FIT_SCROLLS";  // set: the screen is too small even at 80 %

QRect rectFrom(const QString& text)
{
    const QStringList p = text.split(QLatin1Char(','));
    return p.size() == 4 ? QRect(p[0].toInt(), p[1].toInt(), p[2].toInt(), p[3].toInt()) : QRect();
}

QString text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString screenshotFolder()
{
    return QDir::cleanPath(QStringLiteral(KLW_BIN_DIR "/../screenshots"));
}

}  // namespace

// In the process of one screen: the window on it, as the user sees it.
class SheetOnScreen : public QObject {
    Q_OBJECT

    QRect freeDevice_ = rectFrom(qEnvironmentVariable(kChildRole));

    // Where `widget` shows inside the sheet's visible area.
    static QRect inViewport(QWidget* widget, QScrollArea* scroll)
    {
        return QRect(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "runs on X only");
        const QString area = QStringLiteral("%1,%2,%3,%4")
                                 .arg(freeDevice_.x())
                                 .arg(freeDevice_.y())
                                 .arg(freeDevice_.width())
                                 .arg(freeDevice_.height());
        QCOMPARE(QProcess::execute(QStringLiteral("xprop"),
                                   {"-root", "-f", "_NET_WORKAREA", "32c", "-set", "_NET_WORKAREA", area}),
                 0);
        QScreen* screen = QGuiApplication::primaryScreen();
        QTRY_VERIFY(screen->availableGeometry() != screen->geometry());
    }

    void wholeSheetShows()
    {
        test::DatabaseWindow shown;
        TFKLW& window = *shown.window;
        QVERIFY(shown.show());
        QScreen* screen = window.screen();
        QTRY_COMPARE(window.geometry(), screen->availableGeometry());
        QTest::qWait(200);

        qInfo("screen %s at %.2f, free area %s: sheet at %.3f", qPrintable(text(screen->geometry())),
              screen->devicePixelRatio(), qPrintable(text(screen->availableGeometry())), window.zoom());

        QVERIFY2(screen->availableGeometry().contains(window.frameGeometry()),
                 qPrintable(text(window.frameGeometry())));
        QVERIFY2(window.zoom() >= 0.8 - 1e-9 && window.zoom() <= 1.0 + 1e-9,
                 qPrintable(QString::number(window.zoom())));

        // The whole sheet without scrolling; on a screen too small even at 80 %, the sheet
        // at 80 % scrolls, and every control can be scrolled into view.
        const bool scrolls = qEnvironmentVariableIsSet(kScrolls);
        auto* scroll = window.findChild<QScrollArea*>();
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), scrolls);
        if (scrolls)
            QCOMPARE(window.zoom(), 0.8);
        const QRect visible = scroll->viewport()->rect();
        // Every control and every caption on the sheet, whole, and its text not cut.
        QStringList outside, cut;
        for (QWidget* w : scroll->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!w->isVisible())
                continue;
            if (scrolls)
                scroll->verticalScrollBar()->setValue(w->y());  // scrolled to its top, or as far as it goes
            const QString name = w->objectName().isEmpty() ? qobject_cast<QLabel*>(w)->text() : w->objectName();
            if (!visible.contains(inViewport(w, scroll)))
                outside << name + QLatin1Char(' ') + text(inViewport(w, scroll));
            const bool oneLine = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
            if (oneLine && w->fontMetrics().height() > w->height() - 2)
                cut << name;
            if (auto* caption = qobject_cast<QLabel*>(w);
                caption && w->objectName().isEmpty() &&
                w->fontMetrics().horizontalAdvance(caption->text()) > w->width())
                cut << name;
        }
        QVERIFY2(outside.isEmpty(), qPrintable(outside.join(QStringLiteral("; "))));
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

        // No two controls on top of each other.
        QStringList overlapping;
        for (int i = 0; i < ControlId::count; ++i) {
            QWidget* a = window.control(ControlId::at(i));
            if (!a || !a->isVisible() || a->parentWidget() != scroll->widget())
                continue;
            for (int j = i + 1; j < ControlId::count; ++j) {
                QWidget* b = window.control(ControlId::at(j));
                if (b && b->isVisible() && b->parentWidget() == a->parentWidget() &&
                    a->geometry().intersects(b->geometry()))
                    overlapping << a->objectName() + QLatin1Char('/') + b->objectName();
            }
        }
        QVERIFY2(overlapping.isEmpty(), qPrintable(overlapping.join(QStringLiteral("; "))));

        QDir().mkpath(screenshotFolder());
        const QString shot = screenshotFolder() + QStringLiteral("/sheet-%1.png").arg(qEnvironmentVariable(kShotName));
        QVERIFY(screen->grabWindow(0).save(shot));

        // The backup panel opens at its place scaled with the sheet, moved up so that it ends
        // on the sheet: nothing scrolls, its buttons in view.
        const bool scrolledBefore = scroll->verticalScrollBar()->isVisible();
        QTest::mouseClick(window.control("Image2"), Qt::LeftButton);
        QWidget* panel = window.control("p_admin");
        QTRY_VERIFY(panel->isVisible());
        const double z = window.zoom();
        const int top = std::min(400, window.sheetSize().height() - 300);
        const QRect placed(std::lround(344 * z), std::lround(top * z), std::lround(844 * z) - std::lround(344 * z),
                           std::lround((top + 300) * z) - std::lround(top * z));
        QCOMPARE(panel->geometry(), placed);
        QCOMPARE(scroll->verticalScrollBar()->isVisible(), scrolledBefore);
        for (const ControlId name : std::array<ControlId, 3>{"DBGrid1", "bt_laden", "bt_schliessen3"})
            QVERIFY2(visible.contains(inViewport(window.control(name), scroll)),
                     qPrintable(name.name() + QLatin1Char(' ') + text(inViewport(window.control(name), scroll))));
        QTest::qWait(200);  // painted
        QVERIFY(
            screen->grabWindow(0).save(QString(shot).replace(QStringLiteral(".png"), QStringLiteral("-panel.png"))));
    }
};

// In the test's own process: one virtual screen after the other.
class SheetFitTest : public QObject {
    Q_OBJECT

private slots:
    void fitsTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("scrolls");
        // No window manager draws a title bar here: the free area leaves room for the task
        // bar (40 at 100 %) at the bottom and a title bar (31 at 100 %) at the top, as on
        // Windows.
        QTest::newRow("1366x768 at 100 %") << QSize(1366, 768) << 1.0 << false;
        QTest::newRow("1366x768 at 125 %") << QSize(1366, 768) << 1.25 << false;
        QTest::newRow("1920x1080 at 125 %") << QSize(1920, 1080) << 1.25 << false;
        QTest::newRow("1920x1080 at 150 %") << QSize(1920, 1080) << 1.5 << false;
        QTest::newRow("1366x768 at 150 %, too small") << QSize(1366, 768) << 1.5 << true;
    }
    void fitsTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(double, scale);
        QFETCH(bool, scrolls);
        const int taskBar = int(std::lround(40 * scale));
        const int titleBar = int(std::lround(31 * scale));
        const QRect free(0, titleBar, screen.width(), screen.height() - taskBar - titleBar);

        QProcess xvfb;
        xvfb.setProcessChannelMode(QProcess::MergedChannels);
        QTemporaryFile display;
        QVERIFY(display.open());
        xvfb.start(QStringLiteral("bash"),
                   {"-c", QStringLiteral("exec Xvfb -displayfd 3 -screen 0 %1x%2x24 -nolisten tcp 3>%3")
                              .arg(screen.width())
                              .arg(screen.height())
                              .arg(display.fileName())});
        QVERIFY(xvfb.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(display.size() > 0, 10000);
        const QString number = QString::fromLatin1(display.readAll()).trimmed();

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        env.remove(QStringLiteral("QT_SCREEN_SCALE_FACTORS"));
        env.remove(QStringLiteral("QT_AUTO_SCREEN_SCALE_FACTOR"));
        env.insert(QString::fromLatin1(kChildRole),
                   QStringLiteral("%1,%2,%3,%4").arg(free.x()).arg(free.y()).arg(free.width()).arg(free.height()));
        env.insert(QString::fromLatin1(kShotName),
                   QStringLiteral("%1x%2-%3").arg(screen.width()).arg(screen.height()).arg(std::lround(scale * 100)));
        if (scrolls)
            env.insert(QString::fromLatin1(kScrolls), QStringLiteral("1"));
        else
            env.remove(QString::fromLatin1(kScrolls));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {});
        const bool finished = child.waitForFinished(90000);
        const QString output = QString::fromLocal8Bit(child.readAll());
        xvfb.terminate();
        xvfb.waitForFinished(5000);
        QVERIFY2(finished, qPrintable(output));
        QVERIFY2(child.exitCode() == 0, qPrintable(output));
        const QRegularExpressionMatch reached = QRegularExpression(QStringLiteral("QINFO.*(screen .*)")).match(output);
        if (reached.hasMatch())
            qInfo("%s", qPrintable(reached.captured(1)));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildRole)) {
        SheetOnScreen onScreen;
        return QTest::qExec(&onScreen, argc, argv);
    }
    SheetFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "x11test_sheet_fit.moc"
