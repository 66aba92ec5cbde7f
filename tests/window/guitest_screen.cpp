// The main window on the user's screen: a screen reader's name for every control (of the
// search and mail windows too), a drop-down's caption and value, the colours the window sets
// readable on a light and on a dark desktop palette, also after the palette changes and after
// a background colour was chosen, and the zoom keys, whose zoom the next start keeps.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <cmath>
#include <memory>

#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "output/dm_dat_mail.h"
#include "sheet/tables.h"
#include "support/checked_names.h"
#include "support/database_window.h"
#include "support/fakes.h"
#include "window/mail/fo_mail.h"
#include "window/search/tsspieler.h"
#include "window/search/tsteam.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

// WCAG 2: relative luminance of an sRGB colour, and the contrast ratio of two colours.
double luminance(const QColor& c)
{
    // Each 0–255 channel is linearised: channel 255 gives v = 1 and ((1 + 0.055) / 1.055)^2.4 = 1,
    // channel 0 gives 0, and values up to 0.04045 are scaled linearly.
    const auto lin = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so white has luminance 1 and black 0.
    return 0.2126 * lin(c.red()) + 0.7152 * lin(c.green()) + 0.0722 * lin(c.blue());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // The ratio is symmetric in a and b and ranges from 1, for equal colours, to 21, for white on
    // black: (1 + 0.05) / (0 + 0.05).
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette palette(const QColor& window, const QColor& text, const QColor& base)
{
    // Argument order of QPalette: window text, button, light, dark, mid, text, bright text, base,
    // window. So `text` serves as window text, text and bright text, and `window` as both button
    // and window colour.
    QPalette p(text, window, window.lighter(130), window.darker(130), window.darker(110), text, text, base, window);
    // The tool tip colours are not part of that constructor and are set on their own.
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    return p;
}

// A light desktop and a dark one, as the common desktops ship them.
QPalette lightPalette()
{
    return palette(QColor(0xef, 0xf0, 0xf1), QColor(0x23, 0x26, 0x29), QColor(0xfc, 0xfc, 0xfc));
}
QPalette darkPalette()
{
    return palette(QColor(0x31, 0x36, 0x3b), QColor(0xef, 0xf0, 0xf1), QColor(0x23, 0x26, 0x29));
}

// Every pair of foreground and background that a widget of the window paints with, whose
// contrast is below 4.5 : 1, as "name: ratio".
QStringList unreadable(QWidget* window)
{
    QStringList found;
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    // The window itself is added so its own WindowText on Window pair is checked too.
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        // Every widget is checked for WindowText on Window. Fields, scroll areas and drop-downs
        // add Text on Base, and buttons and drop-downs add ButtonText on Button.
        QList<std::pair<QPalette::ColorRole, QPalette::ColorRole>> pairs{{QPalette::WindowText, QPalette::Window}};
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w))
            pairs.append({QPalette::Text, QPalette::Base});
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w))
            pairs.append({QPalette::ButtonText, QPalette::Button});
        for (const auto& [fg, bg] : pairs) {
            const QPalette& p = w->palette();
            const double ratio = contrast(p.color(QPalette::Active, fg), p.color(QPalette::Active, bg));
            // 4.5 : 1 is the WCAG 2 minimum for normal text; a ratio below it is reported.
            if (ratio < 4.5) {
                // A widget without an object name is reported by its class name.
                const QString name =
                    w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
                found << QStringLiteral("%1: %2 on %3 = %4")
                             .arg(name, p.color(fg).name(), p.color(bg).name())
                             .arg(ratio, 0, 'f', 2);
            }
        }
    }
    return found;
}

// What a screen reader is given for a control: its name, and its value.
QString spoken(QWidget* control, QAccessible::Text what = QAccessible::Name)
{
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
    // A widget without an accessible interface is treated as having no name or value.
    return accessible ? accessible->text(what) : QString();
}
QString spokenName(QWidget* control)
{
    return spoken(control);
}

// The controls of a window a user can reach, each with the name a reader hears; "" for one
// without.
QStringList unnamedControls(QWidget* window)
{
    QStringList unnamed;
    // Only user-reachable control types with an object name are checked, so unnamed internal
    // helpers are skipped. The result holds the object names of those without a spoken name; an
    // empty list means each one is heard by name.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                             qobject_cast<QTextEdit*>(w) || qobject_cast<QPlainTextEdit*>(w);
        if (control && !w->objectName().isEmpty() && spokenName(w).isEmpty())
            unnamed << w->objectName();
    }
    return unnamed;
}

}  // namespace

class ScreenTest : public QObject {
    Q_OBJECT

    struct Shown {
        // Members are built in declaration order, so the scripted dialogs and the data modules
        // exist before the window is built from them, and are destroyed after it.
        test::ScriptedScreen dialogs;
        TDM_SYS dmSys;
        TDM_DAT dmDat;
        TFKLW window{dmSys, dmDat, &dialogs};
    };

    // The window made under `palette`, shown.
    std::unique_ptr<Shown> showUnder(const QPalette& palette)
    {
        // The palette is set before the window is made, so the window is built under it rather
        // than receiving a change afterwards.
        QApplication::setPalette(palette);
        auto shown = std::make_unique<Shown>();
        shown->window.show();
        // A null result makes the caller's QVERIFY fail instead of testing a window that never
        // appeared.
        if (!QTest::qWaitForWindowExposed(&shown->window))
            return nullptr;
        return shown;
    }

    QTemporaryDir settings_;

private slots:
    // The settings in a folder of the test's own, on Windows too (not in the registry).
    void initTestCase()
    {
        QVERIFY(settings_.isValid());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        // Both calls are needed: the INI format avoids the registry, and the path points that
        // format into the temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_.path());
    }
    void cleanup()
    {
        // The palette and settings are reset after each test; otherwise the zoom that zoomKeys
        // stores would be found by the next window.
        QApplication::setPalette(QPalette());
        QSettings().clear();
    }

    void everyControlHasItsOwnName()
    {
        auto shown = showUnder(lightPalette());
        QVERIFY(shown);
        QHash<QString, QString> controlOfName;
        // Each control id is looked up. Ids starting with "Timer" are skipped and not checked.
        // Every other id must have a widget and a non-empty spoken name. The hash maps each name
        // to the first control heard by it, so a second control with the same name fails with both
        // listed.
        for (int i = 0; i < ControlId::count; ++i) {
            const QString control = ControlId::at(i).name();
            if (control.startsWith(QLatin1String("Timer")))
                continue;
            QWidget* widget = shown->window.control(ControlId::at(i));
            QVERIFY2(widget, qPrintable(control));
            const QString name = spokenName(widget);
            QVERIFY2(!name.isEmpty(), qPrintable(control));
            QVERIFY2(
                !controlOfName.contains(name),
                qPrintable(QStringLiteral("%1 and %2 are both \"%3\"").arg(controlOfName.value(name), control, name)));
            controlOfName.insert(name, control);
        }
    }

    void namesFromTheCaptions_data()
    {
        QTest::addColumn<ControlId>("control");
        QTest::addColumn<QString>("name");
        struct Row {
            ControlId control;
            const char* name;
        };
        // Each row pairs a control with the exact name a reader must hear, which comes from the
        // captions the control sits under.
        const Row rows[] = {
            {"f_Heimteam", "Heimmannschaft"},
            {"f_gastteam", "Gastmannschaft"},
            {"f_spieltag", "Spieltag"},
            {"f_h1pnr", "H1 Passnummer"},
            {"f_h1name", "H1 Spielername"},
            {"f_g6rname", "G6 Rufname"},
            {"f_g3punkte", "G3 Punkte"},
            {"bt_H5", "H5 Spielerauswahl"},
            {"ComboBox1", "Spiel 1.1 Spieler Heim"},
            {"ComboBox14", "Spiel 2.3 Spieler Gast"},
            {"Edit1", "Spiel 1.1 Spielzeile"},
            {"Edit9", "Spiel 1.1 Sätze Heim"},
            {"Edit56", "Spiel 1.1 Sätze Gast"},
            {"Edit46", "Spiel 4.4 Spiele Heim"},
            {"Edit81", "Spiel 4.4 Spiele Gast"},
            {"l_hdoppel1", "Doppel 1 Paar Heim"},
            {"l_gdoppelsaetze2", "Doppel 2 Sätze Gast"},
            {"Edit49", "Endstand Spiele Heim"},
            {"rg_ergebnis", "Ergebnis"},
            {"m_bemerkung", "Bemerkung"},
            {"f_ort", "Ort, Datum"},
            {"bts_gteam", "Gastmannschaft auswählen"},
            {"bt_druck", "Druckvorschau öffnen"},
            {"bt_ende", "Programm beenden"},
            {"bt_laden", "Sicherung wiederherstellen"},
        };
        for (const auto& [control, name] : rows)
            QTest::newRow(qPrintable(control.name())) << control << QString::fromUtf8(name);
    }
    void namesFromTheCaptions()
    {
        QFETCH(ControlId, control);
        QFETCH(QString, name);
        auto shown = showUnder(lightPalette());
        QVERIFY(shown);
        QWidget* widget = shown->window.control(control);
        QCOMPARE(spokenName(widget), name);
        // The spoken name must also be the widget's own accessibleName, not only a name the
        // accessibility layer derives.
        QCOMPARE(widget->accessibleName(), name);
    }

    // A drop-down is heard by its caption, its current text as its value.
    void choicesSayCaptionAndValue_data()
    {
        QTest::addColumn<FieldId>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("match day") << FieldId("f_spieltag") << "4"
                                   << "Spieltag";
        QTest::newRow("league") << FieldId("f_liga") << "B3-Liga"
                                << "Liga";
        QTest::newRow("a game's player") << FieldId("ComboBox5") << "H1"
                                         << "Spiel 1.3 Spieler Heim";
    }
    void choicesSayCaptionAndValue()
    {
        QFETCH(FieldId, field);
        QFETCH(QString, text);
        QFETCH(QString, name);
        auto shown = showUnder(lightPalette());
        QVERIFY(shown);
        // The value is set through the sheet, not the widget, so this checks that the drop-down
        // shows what the sheet holds.
        shown->window.sheet().setText(field, text);
        QWidget* choice = shown->window.control(field);
        QCOMPARE(spoken(choice), name);
        QCOMPARE(spoken(choice, QAccessible::Value), text);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(choice);
        QVERIFY(accessible->textInterface());
        // The accessible text interface must hand over the whole current text, from offset 0 to
        // its character count.
        QCOMPARE(accessible->textInterface()->text(0, accessible->textInterface()->characterCount()), text);
    }

    // Every field and button of the search windows and the mail window has a name.
    void theOtherWindowsNameTheirControls()
    {
        test::DatabaseWindow opened;
        TFKLW& window = *opened.window;
        QVERIFY(opened.show());
        // The placeholder makes the comparison fail if the timer never ran, since an empty list
        // would otherwise pass.
        QStringList unnamed{QStringLiteral("none yet")};
        const auto check = [&unnamed](const QString& title) {
            // The zero timer is queued before the click; the modal window's own event loop runs
            // it, so QTRY_VERIFY waits for that window to become the active modal one.
            QTimer::singleShot(0, [&unnamed, title] {
                QWidget* search = nullptr;
                QTRY_VERIFY((search = QApplication::activeModalWidget()));
                QCOMPARE(search->windowTitle(), title);
                unnamed = unnamedControls(search);
                // If closing leaves the window visible, reject is called as a second way out, so
                // the click below can return.
                search->close();
                if (search->isVisible())
                    QMetaObject::invokeMethod(search, "reject");
            });
        };
        check(QStringLiteral("Spielerauswahl"));
        // The click returns only after the search window has been closed by the timer above.
        QTest::mouseClick(window.control("bt_H1"), Qt::LeftButton);
        QCOMPARE(unnamed, QStringList{});
        // The placeholder is set again so the team search must replace it too.
        unnamed = QStringList{QStringLiteral("none yet")};
        check(QStringLiteral("Teamauswahl"));
        QTest::mouseClick(window.control("bts_hteam"), Qt::LeftButton);
        QCOMPARE(unnamed, QStringList{});

        TDM_DAT_Mail dm;
        TFO_FMAIL mail(nullptr, dm, &opened.dialogs);
        // The mail window is checked without being shown; only its named controls and their
        // accessible names matter.
        QCOMPARE(unnamedControls(&mail), QStringList{});
    }

    void coloursAreReadable_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<QPalette>("later");  // the desktop's palette changed while the window is open
        QTest::addColumn<QColor>("background");  // chosen with the colour button; none when invalid
        QTest::newRow("light") << lightPalette() << QPalette() << QColor();
        QTest::newRow("dark") << darkPalette() << QPalette() << QColor();
        QTest::newRow("light, then dark") << lightPalette() << darkPalette() << QColor();
        QTest::newRow("dark, then light") << darkPalette() << lightPalette() << QColor();
        QTest::newRow("dark, yellow chosen") << darkPalette() << QPalette() << QColor(Qt::yellow);
        QTest::newRow("light, navy chosen") << lightPalette() << QPalette() << QColor(0x00, 0x00, 0x80);
        QTest::newRow("light, grey chosen") << lightPalette() << QPalette() << QColor(0x76, 0x76, 0x76);
        QTest::newRow("dark, navy chosen, then light") << darkPalette() << lightPalette() << QColor(0x00, 0x00, 0x80);
    }
    void coloursAreReadable()
    {
        QFETCH(QPalette, palette);
        QFETCH(QPalette, later);
        QFETCH(QColor, background);
        auto shown = showUnder(palette);
        QVERIFY(shown);
        TFKLW& window = shown->window;
        // A snapshot's time in the status line, as after a save.
        window.sheet().setText("l_sicherung", QStringLiteral("letzte Sicherung: 12.03.2025 20:15"));
        if (background.isValid()) {
            // The scripted dialogs hand this colour back when the colour button asks for one, so
            // the click applies it without a real dialog.
            shown->dialogs.colour = background;
            QTest::mouseClick(window.control("bt_farben"), Qt::LeftButton);
            // The chosen colour becomes the window's own Window colour.
            QCOMPARE(window.palette().color(QPalette::Window), background);
        }
        if (later.resolveMask() != 0) {
            QApplication::setPalette(later);
            // The palette change reaches the widgets through events, so they are delivered before
            // the colours are read.
            QCoreApplication::processEvents();
        }
        const QStringList faults = unreadable(&window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // The fields the program fills stay silver, and the status line blue.
        QCOMPARE(window.control("f_h1punkte")->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
        // Blue must be the largest of the three channels of the status text colour, whatever the
        // palette. The line above also requires the filled fields to stay silver.
        const QColor status = window.control("l_sicherung")->palette().color(QPalette::WindowText);
        QVERIFY2(status.blue() > status.red() && status.blue() > status.green(), qPrintable(status.name()));
    }

    void zoomKeys_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<double>("zoom");  // the sheet fits this screen at 1.0
        QTest::addColumn<bool>("scrolls");
        const int ctrl = Qt::ControlModifier;
        QTest::newRow("Strg+Minus") << QList<int>{ctrl | Qt::Key_Minus} << 0.9 << false;
        // Each minus takes away 0.1: 1.0 goes to 0.9, then 0.8, then 0.7.
        QTest::newRow("Strg+Minus, below the fitted size")
            << QList<int>{ctrl | Qt::Key_Minus, ctrl | Qt::Key_Minus, ctrl | Qt::Key_Minus} << 0.7 << false;
        QTest::newRow("Strg+Plus") << QList<int>{ctrl | Qt::Key_Plus} << 1.1 << false;
        QTest::newRow("Strg+= where + needs the shift key") << QList<int>{ctrl | Qt::Key_Equal} << 1.1 << false;
        // The keypad keys act like the main ones: two pluses give 1.2, and one minus brings it
        // back to 1.1.
        QTest::newRow("Strg and the keypad's + and -")
            << QList<int>{ctrl | Qt::KeypadModifier | Qt::Key_Plus, ctrl | Qt::KeypadModifier | Qt::Key_Plus,
                          ctrl | Qt::KeypadModifier | Qt::Key_Minus}
            << 1.1 << false;
        // Four pluses give 1.4, which no longer fits the window, so scroll bars appear.
        QTest::newRow("larger than the window") << QList<int>(4, ctrl | Qt::Key_Plus) << 1.4 << true;
        // Twenty steps in either direction stop at the limits: 2.0 upward and 0.5 downward.
        QTest::newRow("Strg+Plus stops at 200 %") << QList<int>(20, ctrl | Qt::Key_Plus) << 2.0 << true;
        QTest::newRow("Strg+Minus stops at 50 %") << QList<int>(20, ctrl | Qt::Key_Minus) << 0.5 << false;
        // Ctrl+0 returns to 1.0 from any zoom, here from 1.2.
        QTest::newRow("Strg+0 fits the sheet again")
            << QList<int>{ctrl | Qt::Key_Plus, ctrl | Qt::Key_Plus, ctrl | Qt::Key_0} << 1.0 << false;
    }
    void zoomKeys()
    {
        QFETCH(QList<int>, keys);
        QFETCH(double, zoom);
        QFETCH(bool, scrolls);
        auto shown = showUnder(lightPalette());
        QVERIFY(shown);
        TFKLW& window = shown->window;
        // Each test starts at 1.0 because cleanup() clears the stored settings.
        QCOMPARE(window.zoom(), 1.0);
        struct Seen {
            QRect geometry;
            double pointSize;
        };
        const auto seen = [&](ControlId name) {
            QWidget* w = window.control(name);
            return Seen{w->geometry(), w->font().pointSizeF()};
        };
        // A field, a field with a larger font of its own, a caption's neighbour and a picture.
        const std::array<ControlId, 4> names{"f_h1pnr", "Edit49", "f_ort", "bt_ende"};
        // The geometries and fonts are recorded at zoom 1.0, so every check below is a plain
        // multiple of them.
        std::vector<Seen> before;
        for (const ControlId name : names)
            before.push_back(seen(name));

        // Masking off the modifier bits leaves the Qt::Key; the keys go to whatever widget has
        // focus, as a user's keys would.
        for (const int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key & ~Qt::KeyboardModifierMask),
                            Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));

        QCOMPARE(window.zoom(), zoom);
        for (size_t i = 0; i < names.size(); ++i) {
            const Seen now = seen(names[i]);
            const QRect g = before[i].geometry;
            // Positions are scaled and rounded: x = 101 at zoom 1.1 gives 111.1, expected as 111.
            // Widths and heights may be off by one pixel, while the point size must be an exact
            // multiple.
            QCOMPARE(now.geometry.topLeft(), QPoint(std::lround(g.x() * zoom), std::lround(g.y() * zoom)));
            QVERIFY2(std::abs(now.geometry.width() - g.width() * zoom) <= 1, qPrintable(names[i].name()));
            QVERIFY2(std::abs(now.geometry.height() - g.height() * zoom) <= 1, qPrintable(names[i].name()));
            QCOMPARE(now.pointSize, before[i].pointSize * zoom);
        }
        auto* scroll = window.findChild<QScrollArea*>();
        // The scroll bars show or hide only after the new layout has been processed, so this waits
        // for them.
        QTRY_COMPARE(scroll->horizontalScrollBar()->isVisible() || scroll->verticalScrollBar()->isVisible(), scrolls);

        // The next start finds the sheet as the keys left it.
        const QRect field = window.control("f_h1pnr")->geometry();
        // The first window is destroyed before the second is made, so the zoom the second finds
        // comes from the stored settings. The field geometry read just before this must come back
        // unchanged.
        shown.reset();
        auto next = showUnder(lightPalette());
        QVERIFY(next);
        QCOMPARE(next->window.zoom(), zoom);
        QCOMPARE(next->window.control("f_h1pnr")->geometry(), field);
    }
};

QTEST_MAIN(ScreenTest)
#include "guitest_screen.moc"
