// The real main window: widgets built from the sheet's fields, bound both ways, Enter as
// Tab, the tab stops and the focus rule of the match day.

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>

#include "sheet/tables.h"
#include "support/shown_window.h"

using namespace klw;

// Each test gets a freshly shown window from init and loses it in cleanup, which Qt Test calls
// around every test function, so no focus, typed text or sheet value carries over from one test to
// the next.
class WindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShownWindow> shown;

    // Looks a widget up by its control name through the window; callers cast it with qobject_cast,
    // which gives null if the widget is of another type.
    QWidget* w(ControlId name) { return shown->window->control(name); }
    QString focused() { return test::focusedName(); }

private slots:
    void init()
    {
        shown = std::make_unique<test::ShownWindow>();
        // init fails the current test at once if the window could not be shown, so no test body
        // runs against a window that never appeared.
        QVERIFY(shown->show());
    }
    // Every focus move away from the match day lands in the league, so tests start there.
    void focusOn(ControlId name)
    {
        if (focused() == QLatin1String("f_spieltag"))
            w("f_liga")->setFocus();
        // When the focus starts elsewhere, this is the only move; from the match day the league
        // comes first, so that this second move starts where the window itself would put the
        // focus.
        w(name)->setFocus();
        // Polls until the focus change has arrived, because focus-in events can be delivered
        // through the event loop rather than during setFocus.
        QTRY_COMPARE(focused(), name.name());
    }
    void cleanup() { shown.reset(); }

    void everyFieldHasItsWidgetOnTheCanvas()
    {
        for (const FieldDef& def : sheetFields()) {
            QWidget* widget = shown->window->control(def.id);
            QVERIFY2(widget, qPrintable(def.name()));
            QCOMPARE(widget->objectName(), def.name());
            const QRect onCanvas(QPoint(0, 0), QSize(TFKLW::kCanvasWidth, TFKLW::kCanvasHeight));
            // The whole widget rectangle must lie inside the canvas rectangle, not just its
            // corner, so a widget that sticks out past the right or bottom edge fails here.
            QVERIFY2(onCanvas.contains(widget->geometry()), qPrintable(def.name()));
            // isVisibleTo asks whether the widget is visible within the window, which follows the
            // sheet's visibility flag; f_intervall is expected hidden even when the sheet marks it
            // visible.
            QCOMPARE(widget->isVisibleTo(shown->window.get()),
                     shown->window->sheet().isVisible(def.id) && (def.name() == "f_intervall" ? false : true));
        }
        // The canvas is as large as the sheet at its zoom, so nothing scrolls past it.
        auto* scroll = shown->window->findChild<QScrollArea*>();
        // QSize times a real number rounds each side, so this compares against the sheet's size
        // scaled by the window's zoom factor.
        QCOMPARE(scroll->widget()->size(), shown->window->sheetSize() * shown->window->zoom());
        // KLW_VERSION is joined to the literal by string-literal concatenation, so it has to
        // expand to a string literal.
        QCOMPARE(shown->window->windowTitle(),
                 QStringLiteral("Spielberichtsbogen des MEKO e. V. - Version: " KLW_VERSION));
        // The path is compared in native form with a trailing separator, so on Windows it ends in
        // a backslash.
        QCOMPARE(qobject_cast<QLineEdit*>(w("f_bde2"))->text(),
                 QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + "/"));
    }

    // The pictures are compiled into the core library; the window's own library reaches them.
    void picturesShow()
    {
        for (const char* name : {"Image2", "Image3"}) {
            auto* picture = shown->window->findChild<QLabel*>(name);
            QVERIFY2(picture && !picture->pixmap().isNull(), name);
        }
        for (const char* name :
             {"bt_namenuebernehmen2", "bt_sicherung", "bt_farben", "bt_info", "bt_pdf", "bt_druck", "bt_ende"}) {
            auto* button = shown->window->findChild<QAbstractButton*>(name);
            QVERIFY2(button && !button->icon().isNull(), name);
        }
    }

    void withoutDatabaseTheWindowOpensAfterOneErrorBox()
    {
        // The shared window is dropped first, so the bare window built here is the only one open.
        shown.reset();
        QTemporaryDir empty;
        TDM_SYS dmSys;
        TDM_DAT dmDat;
        test::ScriptedScreen boxes;
        // The scripted screen records each box instead of showing it, and the empty temporary
        // directory's path, with a trailing slash, is handed in where the window looks for its
        // files.
        TFKLW bare(dmSys, dmDat, &boxes, empty.path() + "/");
        bare.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bare));
        // Exactly one box, and it must be an error with some text; a second box would mean the
        // missing database was reported twice.
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].kind, test::Shown::Error);
        QVERIFY2(!boxes.shown[0].text.isEmpty(), qPrintable(boxes.shown[0].text));
        QCOMPARE(bare.windowTitle(), QStringLiteral("Spielberichtsbogen des MEKO e. V."));
        QCOMPARE(bare.sheet().text("f_bde2"), QString());
        // The rest of the start still runs.
        QCOMPARE(bare.sheet().text("f_intervall"), QStringLiteral("10"));
        // Even after the error, the start still gives the interval its value of 10 and selects
        // item 0 in ComboBox1.
        QCOMPARE(bare.sheet().selectedItem("ComboBox1"), 0);
    }

    void startStateIsShown()
    {
        QCOMPARE(focused(), QStringLiteral("f_spieltag"));
        // Item 0 of ComboBox19 shows "H4", so the selected index and the shown text are checked
        // separately.
        QCOMPARE(qobject_cast<QComboBox*>(w("ComboBox19"))->currentText(), QStringLiteral("H4"));
        QCOMPARE(shown->window->sheet().selectedItem("ComboBox19"), 0);
        QVERIFY(!w("l_hdoppel1")->isVisible());
        QVERIFY(!w("Label24")->isVisible());
        QVERIFY(!w("cb_maildatei")->isVisible());
        QVERIFY(!w("p_admin")->isVisible());
        // Ten characters is the length of dd.MM.yyyy, for example 02.09.2006.
        QCOMPARE(qobject_cast<QLineEdit*>(w("f_datum"))->text().size(), 10);
        QCOMPARE(shown->window->sheet().text("f_datum"), QDate::currentDate().toString("dd.MM.yyyy"));
        QVERIFY(qobject_cast<QLineEdit*>(w("Edit8"))->isReadOnly());
        QVERIFY(qobject_cast<QLineEdit*>(w("f_h1punkte"))->isReadOnly());
    }

    void enterWorksLikeTabAndSkipsTheName()
    {
        focusOn("f_h1pnr");
        QTest::keyClick(w("f_h1pnr"), Qt::Key_Return);
        QCOMPARE(focused(), QStringLiteral("f_h1rname"));
        // Key_Enter is the keypad key, so both Enter keys are checked to move the focus.
        QTest::keyClick(w("f_h1rname"), Qt::Key_Enter);
        QCOMPARE(focused(), QStringLiteral("f_h2pnr"));
    }

    // The remark takes its lines with Enter; the official's line and the place below it
    // keep what they hold.
    void enterInTheRemarkStartsANewLine_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterInTheRemarkStartsANewLine()
    {
        QFETCH(int, key);
        Spielbogen& sheet = shown->window->sheet();
        sheet.setText("l_ligabearbeiter", QStringLiteral("Liga-Bearbeiter: Erika Muster"));
        sheet.setText("f_ort", QStringLiteral("Bottrop, 02.09.2006"));
        focusOn("m_bemerkung");
        QWidget* memo = w("m_bemerkung");
        QTest::keyClicks(memo, "Zeile 1");
        // After each Enter, the typing goes to whatever widget has the focus, so a wrong move of
        // the focus would send the next line elsewhere and fail the comparison below.
        QTest::keyClick(memo, Qt::Key(key));
        QTest::keyClicks(QApplication::focusWidget(), "Zeile 2");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QTest::keyClicks(QApplication::focusWidget(), "Zeile 3");
        QCOMPARE(focused(), QStringLiteral("m_bemerkung"));
        QCOMPARE(qobject_cast<QPlainTextEdit*>(memo)->toPlainText(), QStringLiteral("Zeile 1\nZeile 2\nZeile 3"));
        // The sheet keeps line breaks as CR LF while the widget shows plain LF; the conversion
        // back is checked in widgetsAndSheetFollowEachOther.
        QCOMPARE(sheet.text("m_bemerkung"), QStringLiteral("Zeile 1\r\nZeile 2\r\nZeile 3"));
        QCOMPARE(qobject_cast<QLineEdit*>(w("l_ligabearbeiter"))->text(),
                 QStringLiteral("Liga-Bearbeiter: Erika Muster"));
        QCOMPARE(qobject_cast<QLineEdit*>(w("f_ort"))->text(), QStringLiteral("Bottrop, 02.09.2006"));
        QCOMPARE(sheet.text("l_ligabearbeiter"), QStringLiteral("Liga-Bearbeiter: Erika Muster"));
        QCOMPARE(sheet.text("f_ort"), QStringLiteral("Bottrop, 02.09.2006"));
    }

    void tabAndShiftTabLeaveTheRemark_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("next");  // the field, or the radio group whose item has the focus
        QTest::newRow("Tab") << int(Qt::NoModifier) << "l_ligabearbeiter";
        QTest::newRow("Shift+Tab") << int(Qt::ShiftModifier) << "rg_ergebnis";
    }
    void tabAndShiftTabLeaveTheRemark()
    {
        QFETCH(int, modifiers);
        QFETCH(QString, next);
        focusOn("m_bemerkung");
        QTest::keyClicks(w("m_bemerkung"), "Protest");
        // Shift+Tab arrives in Qt as Key_Backtab with Shift held, so that pair is sent rather than
        // Tab with Shift.
        QTest::keyClick(w("m_bemerkung"), modifiers ? Qt::Key_Backtab : Qt::Key_Tab, Qt::KeyboardModifiers(modifiers));
        QWidget* now = QApplication::focusWidget();
        QVERIFY(now);
        // A radio button carries no object name, so the name of its parent group stands in for it.
        QCOMPARE(now->objectName().isEmpty() ? now->parentWidget()->objectName() : now->objectName(), next);
        QCOMPARE(shown->window->sheet().text("m_bemerkung"), QStringLiteral("Protest"));
    }

    void tabVisitsOnlyTabStops()
    {
        const QStringList expected{"f_h6rname", "f_g1pnr", "f_g1rname", "f_g2pnr"};
        focusOn("f_h6pnr");
        for (const QString& next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(focused(), next);
        }
        // The last guest row leads to the transfer button, then the doubles are skipped
        // while hidden and the sets of game 1 follow.
        focusOn("f_g6rname");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("bt_namenuebernehmen2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Tab goes straight from the transfer button to Edit9, because the doubles' fields are
        // hidden at start.
        QCOMPARE(focused(), QStringLiteral("Edit9"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Edit56"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("Edit7"));
    }

    void leavingTheMatchDayLandsInTheLeague()
    {
        QCOMPARE(focused(), QStringLiteral("f_spieltag"));
        QTest::keyClick(w("f_spieltag"), Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("f_liga"));

        focusOn("f_spieltag");
        // A mouse click on another field still gives the focus to the league, not to the field
        // that was clicked.
        QTest::mouseClick(w("f_gastteam"), Qt::LeftButton);
        QCOMPARE(focused(), QStringLiteral("f_liga"));
    }

    void widgetsAndSheetFollowEachOther()
    {
        Spielbogen& s = shown->window->sheet();
        focusOn("f_Heimteam");
        QTest::keyClicks(w("f_Heimteam"), "Adler");
        QCOMPARE(s.text("f_Heimteam"), QStringLiteral("Adler"));

        s.setText("Edit50", "12");
        QCOMPARE(qobject_cast<QLineEdit*>(w("Edit50"))->text(), QStringLiteral("12"));
        s.setVisible("l_hdoppel1", true);
        QVERIFY(w("l_hdoppel1")->isVisible());

        // A typed choice text leaves the choice without a selected item, even an item's text.
        auto* combo = qobject_cast<QComboBox*>(w("ComboBox1"));
        focusOn("ComboBox1");
        // Selecting the whole edit text makes the typed "H5" replace the current text instead of
        // being added to it.
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, "H5");
        QCOMPARE(s.text("ComboBox1"), QStringLiteral("H5"));
        QCOMPARE(s.selectedItem("ComboBox1"), -1);
        // Stepping to an item with the arrow keys picks it: both are set.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(s.text("ComboBox1"), QStringLiteral("H5"));
        QCOMPARE(s.selectedItem("ComboBox1"), 1);
        // The program setting a choice's text leaves no selected item either.
        s.setText("ComboBox1", "H1");
        QCOMPARE(combo->currentText(), QStringLiteral("H1"));
        QCOMPARE(s.selectedItem("ComboBox1"), -1);

        s.setItemIndex("rg_ergebnis", 2);
        QVERIFY(shown->window->findChild<QGroupBox*>("rg_ergebnis")->findChildren<QRadioButton*>()[2]->isChecked());
        s.setText("m_bemerkung", "a\r\nb");
        QCOMPARE(qobject_cast<QPlainTextEdit*>(w("m_bemerkung"))->toPlainText(), QStringLiteral("a\nb"));
    }

    void wheelOverAChoiceScrollsTheSheetInsteadOfChangingIt()
    {
        // With the window smaller than the canvas, the vertical scroll bar gets a range, so a
        // wheel scroll can show up in its value.
        shown->window->resize(800, 400);
        auto* bar = shown->window->findChild<QScrollArea*>()->verticalScrollBar();
        QCOMPARE(bar->value(), 0);
        QWidget* combo = w("ComboBox1");
        const QPoint at = combo->rect().center();
        // An angle delta of -120 is one notch of the wheel turned downwards, and it is sent
        // straight to the combo box.
        QWheelEvent wheel(at, combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QCOMPARE(shown->window->sheet().text("ComboBox1"), QStringLiteral("H1"));
        QCOMPARE(shown->window->sheet().selectedItem("ComboBox1"), 0);
        QVERIFY(bar->value() > 0);
    }

    void infoOpensTheImprintAndItsButtonClosesIt()
    {
        QString caption, text;
        // The zero-time timer fires only after the click below has opened the imprint and its
        // modal loop is running, because the click does not return until the dialog closes.
        QTimer::singleShot(0, this, [&] {
            QWidget* imprint = QApplication::activeModalWidget();
            QVERIFY(imprint);
            caption = imprint->windowTitle();
            text = imprint->findChild<QTextEdit*>()->toPlainText();
            // Closing the imprint through its own button ends the modal loop, which lets the click
            // on bt_info return.
            QTest::mouseClick(imprint->findChild<QPushButton*>("BitBtn4"), Qt::LeftButton);
        });
        QTest::mouseClick(w("bt_info"), Qt::LeftButton);
        QCOMPARE(caption, QStringLiteral("Impressum"));
        for (const char* heading : {"Haftungsausschluss", "Urheber- und Kennzeichenrecht", "Datenschutz",
                                    "Rechtswirksamkeit dieses Haftungsausschlusses"})
            QVERIFY2(text.contains(QString::fromUtf8(heading)), heading);
        QVERIFY(!QApplication::activeModalWidget());
    }

    // The colour chosen in the colour dialog becomes the sheet's background; a cancelled
    // dialog leaves it as it was.
    void chosenColourPaintsTheSheet()
    {
        QWidget* canvas = shown->window->findChild<QWidget*>("canvas");
        // The pixel at (2, 2) of a grab of the canvas is taken as the sheet's background colour.
        const auto background = [canvas] { return canvas->grab().toImage().pixelColor(2, 2); };
        const QColor before = background();
        QTest::mouseClick(w("bt_farben"), Qt::LeftButton);  // cancelled
        QCOMPARE(background(), before);
        // Once a colour is set for the scripted dialog, the next click on bt_farben chooses it,
        // and the background must turn yellow.
        shown->dialogs.colour = QColor(Qt::yellow);
        QTest::mouseClick(w("bt_farben"), Qt::LeftButton);
        QCOMPARE(background(), QColor(Qt::yellow));
    }

    void typedDateKeepsItsMaskInTheSheet_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("nothing") << "" << kEmptyDate;
        QTest::newRow("all digits") << "01082006"
                                    << "01.08.2006";
        // A dot typed after one digit moves that digit right with a blank in front of it, so "1.8"
        // becomes " 1. 8".
        QTest::newRow("one-digit day and month, blank in front") << "1.8.2006"
                                                                 << " 1. 8.2006";
        QTest::newRow("one-digit month only") << "24.8.2006"
                                              << "24. 8.2006";
        // Mask positions that were not typed keep their blanks, and the sheet stores them as they
        // are.
        QTest::newRow("day only") << "7"
                                  << " 7.  .    ";
    }
    // Once left, the field shows what the sheet holds and the report prints; going back
    // into it and out again changes nothing.
    void typedDateKeepsItsMaskInTheSheet()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        auto* date = qobject_cast<QLineEdit*>(w("f_datum"));
        focusOn("f_datum");
        date->selectAll();
        // Clearing the field and going to its start makes the typed characters fill the mask from
        // its first position.
        QTest::keyClick(date, Qt::Key_Delete);
        date->home(false);
        QTest::keyClicks(date, typed);
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(focused(), QStringLiteral("f_liga"));
        QCOMPARE(shown->window->sheet().text("f_datum"), stored);
        QCOMPARE(date->displayText(), stored);
        // Clicking back into the field and tabbing out again must keep the stored text, so going
        // in and out reformats nothing.
        QTest::mouseClick(date, Qt::LeftButton);
        QCOMPARE(focused(), QStringLiteral("f_datum"));
        QCOMPARE(shown->window->sheet().text("f_datum"), stored);
        QTest::keyClick(date, Qt::Key_Tab);
        QCOMPARE(shown->window->sheet().text("f_datum"), stored);
        QCOMPARE(date->displayText(), stored);
    }

    void tabFromTheLastButtonGoesRoundToTheMatchDay()
    {
        focusOn("bt_ende");
        QTest::keyClick(w("bt_ende"), Qt::Key_Tab);
        // Tab wraps from the last button to the match day, so the tab order forms a closed ring.
        QCOMPARE(focused(), QStringLiteral("f_spieltag"));
    }
};

// QTEST_MAIN builds the application object and runs the private slots; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowTest)
#include "guitest_window.moc"
