// Pasting into the one-line fields of the main window, its drop-downs and its date, and of
// the search and mail windows, with the text on the clipboard and Ctrl+V, Shift+Insert or
// the context menu in the real window: a line break becomes a blank, and a text longer than
// the field takes is refused with a box while the field and the sheet keep their text.

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include "data/dm_sys.h"
#include "lifecycle/qt_german.h"
#include "output/dm_dat.h"
#include "output/dm_dat_mail.h"
#include "support/checked_names.h"
#include "support/fakes.h"
#include "support/testdatabase.h"
#include "window/mail/fo_mail.h"
#include "window/search/tsspieler.h"
#include "window/search/tsteam.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

// Returns the line edit a field is typed into: the editable line edit of a drop-down, the field
// itself for a plain field, and null for anything else.
QLineEdit* textField(QWidget* control)
{
    if (auto* choice = qobject_cast<QComboBox*>(control))
        return choice->lineEdit();
    return qobject_cast<QLineEdit*>(control);
}

// The keys go where the keyboard's go: to the widget with the focus (a drop-down, not its
// text field).
void pasteByKey(const QString& clipboard, QKeyCombination keys = Qt::CTRL | Qt::Key_V)
{
    // The clipboard is filled first, since the paste keys insert whatever it holds when the key
    // arrives.
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(QApplication::focusWidget(), keys.key(), keys.keyboardModifiers());
}

// The three ways the drop-down tests paste.
enum class Way { CtrlV, ShiftInsert, MenuKey };

// Pastes the clipboard into the field with the focus the way given; the menu key opens the
// focused widget's context menu at the keyboard's place.
void pasteBy(Way way, const QString& clipboard)
{
    if (way == Way::CtrlV)
        return pasteByKey(clipboard);
    if (way == Way::ShiftInsert)
        return pasteByKey(clipboard, Qt::SHIFT | Qt::Key_Insert);
    QGuiApplication::clipboard()->setText(clipboard);
    QWidget* focused = QApplication::focusWidget();
    // A context-menu event with the Keyboard reason stands for the menu key. The point (5, 5) lies
    // inside the widget and is also mapped to screen coordinates for the global position.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), focused->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(focused, &menuKey);
    // The field's menu opens as the application's active popup. If none is found, QVERIFY returns
    // from this helper only, and the caller's checks then fail.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QAction* paste = nullptr;
    // The paste entry is found by its German text, Einf&ügen followed by the tab that separates it
    // from its shortcut; installQtGerman in initTestCase makes the menu German.
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("Einf&ügen\t")))
            paste = action;
    QVERIFY(paste);
    // The menu is closed before its paste action is triggered, so no popup stays open while the
    // paste and any box it raises run.
    menu->close();
    paste->trigger();
}

// The entry of a field's context menu that pastes, by its German text.
QAction* pasteEntry(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->text().startsWith(QStringLiteral("Einf&ügen\t")))
            return action;
    // Null when the menu has no such entry; pasteFromTheContextMenu then lists all entries in its
    // failure message.
    return nullptr;
}

// %1 takes the field's accessible name, %2 its maximum number of characters, and %3 the length the
// text would have with the paste, e.g. 6 + 100000 = 100006 for 100,000 characters behind DC Alt.
const QString kTooLong =
    QStringLiteral("Der eingefügte Text ist zu lang: Das Feld „%1“ nimmt höchstens %2 Zeichen auf, "
                   "mit dem eingefügten Text wären es %3.\n\rEs wurde nichts eingefügt.");

}  // namespace

// Registers Way with the meta-type system so QTest::addColumn<Way> and QFETCH can carry it.
Q_DECLARE_METATYPE(Way)

class PasteTest : public QObject {
    Q_OBJECT

    test::TestDatabase database;
    // Records each box the windows show, with its kind and text; init empties it before every
    // test.
    test::ScriptedScreen dialogs;
    TDM_SYS dmSys;
    TDM_DAT dmDat;
    // One window serves all tests: it is made in initTestCase and dropped in cleanupTestCase, so
    // each test and data row sets the texts it wrote back to empty.
    std::unique_ptr<TFKLW> window;

private slots:
    void initTestCase()
    {
        // Fails the run if the German Qt translations cannot be installed, since menu entries are
        // found by their German text.
        QVERIFY(installQtGerman());
        window = std::make_unique<TFKLW>(dmSys, dmDat, &dialogs, database.programFolder());
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Leaving the match day goes to the league: the tests start there.
        window->control("f_liga")->setFocus();
        QTRY_VERIFY(window->control("f_liga")->hasFocus());
    }
    void init() { dialogs.shown.clear(); }
    void cleanupTestCase() { window.reset(); }

    void pasteIntoTheSheet_data()
    {
        QTest::addColumn<FieldId>("field");
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("marked");  // the field's text is marked, and the paste replaces it
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");  // the old text when the paste is refused
        // xs holds 100,000 characters, and its left parts give the rows at the limit of 32767.
        // 32,767 characters into the empty team fit exactly, while 2 + 32,766 = 32,768 behind DC
        // is one too many.
        const QString xs = QString(100000, QLatin1Char('x'));
        QTest::newRow("team, a line break") << FieldId("f_Heimteam") << "" << false << "DC Adler\r\nBottrop"
                                            << "DC Adler Bottrop";
        // Line feed, carriage return, tab, line separator, paragraph separator and vertical tab
        // each become one blank, while the pair \r\n becomes a single blank, as the row above
        // shows.
        QTest::newRow("team, every kind of break")
            << FieldId("f_gastteam") << "" << false << QStringLiteral("Bulls\nEye\rClub\tNord\u2028Ost\u2029West\vSüd")
            << "Bulls Eye Club Nord Ost West Süd";
        // A line end at the very end of the text is dropped rather than turned into a blank.
        QTest::newRow("a copied line's end goes") << FieldId("f_gastteam") << "" << false << "Bulls Eye\r\n"
                                                  << "Bulls Eye";
        QTest::newRow("league choice") << FieldId("f_liga") << "" << false << "A1-\nLiga"
                                       << "A1- Liga";
        QTest::newRow("over the marked name") << FieldId("f_h1name") << "Alt" << true << "Erika\nMuster"
                                              << "Erika Muster";
        QTest::newRow("at the cursor") << FieldId("f_h1rname") << "Hammer" << false << " der\nGroße"
                                       << "Hammer der Große";
        QTest::newRow("game line") << FieldId("Edit1") << "" << false << "Kralle -\nHenne"
                                   << "Kralle - Henne";
        QTest::newRow("a team of 100,000 characters") << FieldId("f_Heimteam") << "DC Alt" << false << xs << "DC Alt";
        QTest::newRow("a team of 100,000 over the marked team")
            << FieldId("f_Heimteam") << "DC Alt" << true << xs << "DC Alt";
        QTest::newRow("a team of 32,767 characters")
            << FieldId("f_Heimteam") << "" << false << xs.left(32767) << xs.left(32767);
        QTest::newRow("one past the limit") << FieldId("f_Heimteam") << "DC" << false << xs.left(32766) << "DC";
        // The sets field takes a single digit and refuses two; after a refusal it keeps its old
        // text, which is empty here.
        QTest::newRow("sets, one digit") << FieldId("Edit9") << "" << false << "2"
                                         << "2";
        QTest::newRow("sets, a copied cell") << FieldId("Edit9") << "" << false << "2\r\n"
                                             << "2";
        QTest::newRow("sets, two digits") << FieldId("Edit9") << "" << false << "12"
                                          << "";
        QTest::newRow("sets, over the marked digit") << FieldId("Edit56") << "1" << true << "0"
                                                     << "0";
        // The cursor stands behind the 1, so 1 + 1 = 2 characters would be too many and the 1
        // stays.
        QTest::newRow("sets, behind a digit") << FieldId("Edit56") << "1" << false << "0"
                                              << "1";
    }
    void pasteIntoTheSheet()
    {
        QFETCH(FieldId, field);
        QFETCH(QString, before);
        QFETCH(bool, marked);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        window->sheet().setText(field, before);
        QLineEdit* edit = textField(window->control(field));
        QVERIFY(edit);
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        // Puts the cursor at the end without marking anything, so an unmarked paste is inserted
        // after the old text, as in Hammer der Große.
        edit->end(false);
        if (marked)
            edit->selectAll();
        dialogs.shown.clear();  // what leaving the field before may have said

        pasteByKey(clipboard);

        QCOMPARE(edit->text(), after);
        QCOMPARE(window->sheet().text(field), after);
        // A row counts as refused when the text did not change although the clipboard held
        // something; exactly one information box must then have come.
        const bool refused = after == before && clipboard != QLatin1String("");
        QCOMPARE(dialogs.shown.size(), refused ? 1 : 0);
        if (refused) {
            QCOMPARE(dialogs.shown[0].kind, test::Shown::Information);
            // The named length counts the kept old text plus the clipboard, and marked text is
            // replaced and not counted: 0 + 100000 for the marked team, 6 + 100000 for the
            // unmarked one.
            const qsizetype length = before.size() - (marked ? before.size() : 0) + clipboard.size();
            QCOMPARE(dialogs.shown[0].text, kTooLong.arg(edit->accessibleName()).arg(edit->maxLength()).arg(length));
        }
        // Empties the field for the next row, since the window is shared.
        window->sheet().setText(field, QString());
    }

    void theRefusalNamesTheField()
    {
        window->sheet().setText("f_Heimteam", QStringLiteral("DC Alt"));
        QLineEdit* edit = textField(window->control("f_Heimteam"));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        dialogs.shown.clear();
        pasteByKey(QString(100000, QLatin1Char('x')));
        // The box names the field by its accessible name, gives the limit 32767, and counts 6 +
        // 100000 = 100006 characters.
        QCOMPARE(dialogs.texts(), QStringList{"Der eingefügte Text ist zu lang: Das Feld „Heimmannschaft“ nimmt "
                                              "höchstens 32767 Zeichen auf, mit dem eingefügten Text wären es "
                                              "100006.\n\rEs wurde nichts eingefügt."});
        QCOMPARE(window->sheet().text("f_Heimteam"), QStringLiteral("DC Alt"));
        window->sheet().setText("f_Heimteam", QString());
    }

    // The field's own menu (right mouse button) pastes the same way; it speaks German.
    void pasteFromTheContextMenu()
    {
        QLineEdit* edit = textField(window->control("f_gastteam"));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        dialogs.shown.clear();
        QGuiApplication::clipboard()->setText(QStringLiteral("Bulls\nEye"));
        // A mouse context-menu event at (5, 5) in the field opens the same menu the right mouse
        // button opens.
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), edit->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(edit, &click);
        QMenu* menu = nullptr;
        // Waits for the popup, assigning it to menu inside the doubled parentheses.
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        QAction* paste = pasteEntry(menu);
        QStringList entries;
        for (QAction* a : menu->actions())
            entries << a->text();
        // Without a paste entry, the failure message lists every entry to show what the menu
        // holds.
        QVERIFY2(paste, qPrintable(entries.join(" | ")));
        menu->close();
        paste->trigger();
        QCOMPARE(edit->text(), QStringLiteral("Bulls Eye"));
        QCOMPARE(window->sheet().text("f_gastteam"), QStringLiteral("Bulls Eye"));

        // 40,000 characters exceed the limit of 32767 on their own, so this paste is refused and
        // the earlier text stays.
        QGuiApplication::clipboard()->setText(QString(40000, QLatin1Char('y')));
        // The same event is sent again to reopen the menu.
        QApplication::sendEvent(edit, &click);
        QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
        paste = pasteEntry(menu);
        menu->close();
        paste->trigger();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(window->sheet().text("f_gastteam"), QStringLiteral("Bulls Eye"));
        window->sheet().setText("f_gastteam", QString());
    }

    // A text dragged here from another program and dropped into the field.
    void dropFromElsewhere()
    {
        QLineEdit* edit = textField(window->control("f_Heimteam"));
        // Returns whether the field accepted the drop, which tells a taken drop from a refused
        // one.
        const auto drop = [edit](const QString& text) {
            QMimeData data;
            data.setText(text);
            // The drag enters the field first: a drop goes only where the drag was taken.
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &enter);
            QDropEvent event(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(edit, &event);
            return event.isAccepted();
        };
        QVERIFY(drop(QStringLiteral("DC Adler\nBottrop")));
        QCOMPARE(edit->text(), QStringLiteral("DC Adler Bottrop"));
        QCOMPARE(window->sheet().text("f_Heimteam"), QStringLiteral("DC Adler Bottrop"));
        QCOMPARE(dialogs.texts(), QStringList{});

        // A drop that is too long is not accepted, raises one box and leaves the field's text as
        // it was.
        QVERIFY(!drop(QString(50000, QLatin1Char('x'))));
        QCOMPARE(window->sheet().text("f_Heimteam"), QStringLiteral("DC Adler Bottrop"));
        QCOMPARE(dialogs.shown.size(), 1);
        window->sheet().setText("f_Heimteam", QString());
    }

    // The drop-downs take the paste rule by every way: the keys reach the drop-down, which
    // hands them to its text field past that field's own filters.
    void pasteIntoTheChoices_data()
    {
        QTest::addColumn<FieldId>("field");
        QTest::addColumn<Way>("way");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");  // empty when refused
        // 32768 is one more than the drop-downs take; such rows are refused and stay empty, since
        // each row starts empty.
        const QString xs = QString(32768, QLatin1Char('x'));
        QTest::newRow("league, a copied line") << FieldId("f_liga") << Way::CtrlV << "B3-Liga\r\n"
                                               << "B3-Liga";
        QTest::newRow("league, Shift+Insert") << FieldId("f_liga") << Way::ShiftInsert << "B3-\nLiga"
                                              << "B3- Liga";
        // For the menu key, both the inner \r\n and the trailing \n are handled, leaving B3- Liga.
        QTest::newRow("league, menu key") << FieldId("f_liga") << Way::MenuKey << "B3-\r\nLiga\n"
                                          << "B3- Liga";
        QTest::newRow("league, 32,768 characters") << FieldId("f_liga") << Way::CtrlV << xs << "";
        QTest::newRow("league, 32,768 by Shift+Insert") << FieldId("f_liga") << Way::ShiftInsert << xs << "";
        QTest::newRow("league, 32,768 by the menu") << FieldId("f_liga") << Way::MenuKey << xs << "";
        QTest::newRow("league, 32,767 characters")
            << FieldId("f_liga") << Way::CtrlV << xs.left(32767) << xs.left(32767);
        QTest::newRow("match day, a copied cell") << FieldId("f_spieltag") << Way::CtrlV << "4\r\n"
                                                  << "4";
        // A break inside the text becomes a blank in the match day as well.
        QTest::newRow("match day, Shift+Insert") << FieldId("f_spieltag") << Way::ShiftInsert << "1\n2"
                                                 << "1 2";
        QTest::newRow("match day, 32,768 characters") << FieldId("f_spieltag") << Way::CtrlV << xs << "";
        QTest::newRow("a game's player, a copied cell") << FieldId("ComboBox1") << Way::CtrlV << "H2\n"
                                                        << "H2";
    }
    void pasteIntoTheChoices()
    {
        QFETCH(FieldId, field);
        QFETCH(Way, way);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        auto* choice = qobject_cast<QComboBox*>(window->control(field));
        // Each row begins with an empty drop-down, so a refusal leaves it empty and after is
        // empty.
        window->sheet().setText(field, QString());
        choice->setFocus();
        choice->setFocus();  // leaving the match day hands the focus to the league
        QTRY_COMPARE(QApplication::focusWidget(), choice);
        dialogs.shown.clear();

        pasteBy(way, clipboard);

        QCOMPARE(choice->currentText(), after);
        QCOMPARE(window->sheet().text(field), after);
        if (after.isEmpty())
            QCOMPARE(dialogs.texts(), QStringList{kTooLong.arg(choice->accessibleName()).arg(32767).arg(32768)});
        else
            QCOMPARE(dialogs.texts(), QStringList{});
        window->sheet().setText(field, QString());
    }

    // The date field holds ten places; a pasted text that would run past the last place is
    // refused, and a fitting date is taken without its line end.
    void pasteIntoTheDate_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("cursor");  // -1: the whole text marked, as Tab leaves it
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");
        QTest::addColumn<int>("refusedAt");  // the length the box names; 0: no box
        // The empty date as the sheet holds it: ten places, with blanks for the digits around the
        // two dots.
        const QString empty = QStringLiteral("  .  .    ");
        QTest::newRow("a date with its line end") << empty << -1 << "24.12.2026\r\n"
                                                  << "24.12.2026" << 0;
        QTest::newRow("a date behind a click into the empty field") << empty << 10 << "24.12.2026"
                                                                    << "24.12.2026" << 0;
        // Ten places take 24.12.2026; an eleventh digit makes 11 and is refused, whether the
        // marked text is empty or a date.
        QTest::newRow("one digit too many") << empty << -1 << "24.12.20261" << empty << 11;
        QTest::newRow("one digit too many over a date") << "01.01.2026" << -1 << "24.12.20261"
                                                        << "01.01.2026" << 11;
        // With the cursor at 6, the four year digits replace places 6 to 9 and fit. From 7 they
        // would reach 7 + 4 = 11 places and are refused.
        QTest::newRow("a year over the year") << "01.01.2026" << 6 << "2027"
                                              << "01.01.2027" << 0;
        QTest::newRow("a year past the end") << "01.01.2026" << 7 << "2027"
                                             << "01.01.2026" << 11;
        // With the whole date marked, the named length is the clipboard's alone, 100000.
        QTest::newRow("a long text") << "01.01.2026" << -1 << QString(100000, QLatin1Char('1')) << "01.01.2026"
                                     << 100000;
    }
    void pasteIntoTheDate()
    {
        QFETCH(QString, before);
        QFETCH(int, cursor);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        QFETCH(int, refusedAt);
        window->sheet().setText("f_datum", before);
        auto* date = qobject_cast<QLineEdit*>(window->control("f_datum"));
        date->setFocus();
        QTRY_VERIFY(date->hasFocus());
        // A cursor of -1 marks the whole text; otherwise the cursor is placed with nothing marked.
        if (cursor < 0)
            date->selectAll();
        else
            date->setCursorPosition(cursor);
        dialogs.shown.clear();

        pasteByKey(clipboard);

        QCOMPARE(window->sheet().text("f_datum"), after);
        // Underscores in the shown text are mapped to blanks so it can be compared with the
        // sheet's text.
        QCOMPARE(date->displayText().replace(QLatin1Char('_'), QLatin1Char(' ')), after);
        if (refusedAt > 0)
            QCOMPARE(dialogs.texts(), QStringList{kTooLong.arg("Datum").arg(10).arg(refusedAt)});
        else
            QCOMPARE(dialogs.texts(), QStringList{});
        // Moves the focus off the date before resetting it, then puts back the empty date for the
        // next row.
        window->control("f_liga")->setFocus();
        window->sheet().setText("f_datum", QStringLiteral("  .  .    "));
    }

    // The filter fields of both search windows, opened by their buttons.
    void pasteIntoTheSearchWindows()
    {
        QStringList found;
        // Clicking bt_H1 below opens the player search as a modal window and blocks until it
        // closes. The zero timer runs this lambda inside that window's event loop; it pastes into
        // each filter field and then closes the window with its end button.
        QTimer::singleShot(0, this, [&] {
            TSSPIELER* search = nullptr;
            // QTRY_VERIFY and QVERIFY here return only from the lambda, leaving found empty, which
            // the comparison below then catches.
            QTRY_VERIFY((search = qobject_cast<TSSPIELER*>(QApplication::activeModalWidget())));
            QVERIFY(QTest::qWaitForWindowActive(search));
            for (QWidget* field :
                 std::initializer_list<QWidget*>{search->f_nr, search->f_name, search->f_verein, search->f_liga}) {
                field->setFocus();
                QTRY_COMPARE(QApplication::focusWidget(), field);
                // Each field first gets a fitting paste, taken as Bulls Eye, and then an oversized
                // one, which is refused and leaves Bulls Eye.
                pasteByKey(QStringLiteral("Bulls\r\nEye\n"));
                pasteByKey(QString(32768, QLatin1Char('x')));  // 32,777 with "Bulls Eye"
            }
            found = QStringList{search->f_nr->text(), search->f_name->text(), search->f_verein->text(),
                                search->f_liga->currentText()};
            search->bt_ende->click();
        });
        dialogs.shown.clear();
        QTest::mouseClick(window->control("bt_H1"), Qt::LeftButton);
        QCOMPARE(found, QStringList(4, QStringLiteral("Bulls Eye")));
        // One box per field, in the order the fields were pasted into.
        QCOMPARE(dialogs.texts(), (QStringList{kTooLong.arg("Passnummer").arg(32767).arg(32777),
                                               kTooLong.arg("Nachname").arg(32767).arg(32777),
                                               kTooLong.arg("Verein").arg(32767).arg(32777),
                                               kTooLong.arg("Liga").arg(32767).arg(32777)}));

        QString league;
        QTimer::singleShot(0, this, [&] {
            TSTEAM* search = nullptr;
            QTRY_VERIFY((search = qobject_cast<TSTEAM*>(QApplication::activeModalWidget())));
            QVERIFY(QTest::qWaitForWindowActive(search));
            search->f_liga->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), search->f_liga);
            // The league choice is emptied first, so the 7 pasted characters plus 32768 give the
            // 32775 named in the box.
            search->f_liga->setEditText(QString());
            pasteByKey(QStringLiteral("B3-Liga\r\n"));
            pasteByKey(QString(32768, QLatin1Char('x')), Qt::SHIFT | Qt::Key_Insert);
            league = search->f_liga->currentText();
            search->bt_ende->click();
        });
        dialogs.shown.clear();
        QTest::mouseClick(window->control("bts_hteam"), Qt::LeftButton);
        QCOMPARE(league, QStringLiteral("B3-Liga"));
        QCOMPARE(dialogs.texts(), QStringList{kTooLong.arg("Liga").arg(32767).arg(32775)});
        // Hands the activity back to the main window, which the later tests share.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void pasteIntoTheMailWindow_data()
    {
        QTest::addColumn<MailControlId>("field");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("after");  // empty when refused
        QTest::newRow("An:") << MailControlId("f_an") << "An"
                             << "liga@meko.example\r\nBcc: x@y.example"
                             << "liga@meko.example Bcc: x@y.example";
        QTest::newRow("CC:") << MailControlId("f_ancc") << "CC"
                             << "a@b.example\nBcc: x@y.example\n"
                             << "a@b.example Bcc: x@y.example";
        QTest::newRow("Betreff") << MailControlId("f_betreff") << "Betreff"
                                 << "KLW: A1-Liga\nSpieltag: 5"
                                 << "KLW: A1-Liga Spieltag: 5";
        QTest::newRow("Anhang") << MailControlId("f_anhang") << "Anhang"
                                << "/tmp/a.pdf\n/tmp/b.txt"
                                << "/tmp/a.pdf /tmp/b.txt";
        QTest::newRow("Betreff of 100,000 characters")
            << MailControlId("f_betreff") << "Betreff" << QString(100000, QLatin1Char('x')) << "";
    }
    void pasteIntoTheMailWindow()
    {
        QFETCH(MailControlId, field);
        QFETCH(QString, name);
        QFETCH(QString, clipboard);
        QFETCH(QString, after);
        // Each row builds a mail window of its own, with its own data module, reporting boxes to
        // the same recorder; it is destroyed when the row ends.
        TDM_DAT_Mail dm;
        TFO_FMAIL mail(nullptr, dm, &dialogs);
        mail.show();
        QVERIFY(QTest::qWaitForWindowActive(&mail));
        auto* edit = qobject_cast<QLineEdit*>(mail.control(field));
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());

        pasteByKey(clipboard);

        QCOMPARE(edit->text(), after);
        const MailForm& form = mail.form();
        // Maps field names to the form's values, so the row's field is looked up by name and
        // compared with what the line edit shows.
        const QHash<QString, QString> model{
            {"f_an", form.f_an}, {"f_ancc", form.f_ancc}, {"f_betreff", form.f_betreff}, {"f_anhang", form.f_anhang}};
        QCOMPARE(model.value(field.name()), after);
        if (after.isEmpty())
            QCOMPARE(dialogs.texts(), QStringList{kTooLong.arg(name).arg(32767).arg(clipboard.size())});
        else
            QCOMPARE(dialogs.texts(), QStringList{});
    }
};

QTEST_MAIN(PasteTest)
#include "guitest_paste.moc"
