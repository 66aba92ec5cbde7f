// Set entry in the real window: leaving a guest-sets field evaluates its game, and the game
// points, totals, result and players' points follow on screen at once; the message about a
// wrong value is a real modal box that must not count as leaving the next field.

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "data/dm_sys.h"
#include "output/dm_dat.h"
#include "sheet/tables.h"
#include "support/checked_names.h"
#include "support/modal_answerer.h"
#include "window/tfklw.h"

using namespace klw;

namespace {

// How the user reaches a sets field that already holds a digit.
enum class Reach { Click, Tab, Enter };

}  // namespace

Q_DECLARE_METATYPE(Reach)

class SetsTest : public QObject {
    Q_OBJECT

    TDM_SYS dmSys;
    TDM_DAT dmDat;
    std::unique_ptr<TFKLW> window;
    std::unique_ptr<test::ModalAnswerer> user;  // answers every box as a user would

    QLineEdit* edit(ControlId name) { return qobject_cast<QLineEdit*>(window->control(name)); }
    QString focused() { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); }

    void type(ControlId field, const char* text)
    {
        QTest::keyClicks(edit(field), text);
        QTest::keyClick(edit(field), Qt::Key_Tab);
    }

    // Into the field as the user would: a click right of its digit, or Tab or Enter from
    // the control before it.
    void reach(FieldId field, Reach way)
    {
        QLineEdit* target = edit(field);
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(target->width() - 3, target->height() / 2));
        QTRY_COMPARE(focused(), field.name());
        if (way == Reach::Click)
            return;
        QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(focused() != field.name());
        QTest::keyClick(QApplication::focusWidget(), way == Reach::Tab ? Qt::Key_Tab : Qt::Key_Return);
        QTRY_COMPARE(focused(), field.name());
    }

private slots:
    void init()
    {
        user = std::make_unique<test::ModalAnswerer>();
        window = std::make_unique<TFKLW>(dmSys, dmDat);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        window->control("Edit9")->setFocus();  // away from the match day first
        window->control("Edit9")->setFocus();
        QTRY_COMPARE(focused(), QStringLiteral("Edit9"));
    }
    void cleanup()
    {
        window.reset();
        user.reset();
    }

    void tabbingThroughTheSetsUpdatesTheSheetOnScreen()
    {
        type("Edit9", "2");
        type("Edit56", "1");  // game 1: H1 beats G1 2:1
        QCOMPARE(focused(), QStringLiteral("Edit7"));
        QCOMPARE(edit("Edit8")->text(), QStringLiteral("1"));
        QCOMPARE(edit("Edit55")->text(), QStringLiteral("0"));
        QCOMPARE(edit("f_h1punkte")->text(), QStringLiteral("2"));
        QCOMPARE(edit("f_g1punkte")->text(), QStringLiteral("1"));
        QCOMPARE(edit("f_h5punkte")->text(), QStringLiteral("0"));
        QCOMPARE(edit("Edit50")->text(), QStringLiteral("2"));
        QCOMPARE(edit("Edit85")->text(), QStringLiteral("1"));
        QCOMPARE(edit("Edit49")->text(), QStringLiteral("1"));
        QCOMPARE(edit("Edit84")->text(), QStringLiteral("0"));

        // Eight more home wins make 9 : 0, and the result "2 : 0" is selected on screen.
        for (int game = 2; game <= 9; ++game) {
            QTest::keyClicks(QApplication::focusWidget(), "2");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "0");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(edit("Edit49")->text(), QStringLiteral("9"));
        auto radios = window->findChild<QGroupBox*>("rg_ergebnis")->findChildren<QRadioButton*>();
        QVERIFY(radios[0]->isChecked());
        QCOMPARE(edit("f_h1punkte")->text(), QStringLiteral("8"));  // games 1, 5 and 9
        QVERIFY(user->boxes.isEmpty());
    }

    void twoWrongValuesGiveTwoBoxesAndTheFocusOnTheGuestField()
    {
        type("Edit9", "3");
        QTest::keyClicks(edit("Edit56"), "7");
        QTest::keyClick(edit("Edit56"), Qt::Key_Tab);
        QTRY_COMPARE(user->boxes.size(), 2);
        QCOMPARE(user->texts()[0], QStringLiteral("Sätze nur zwischen 0 und 2 zulässig!"));
        // The window gets the focus back when it is active again (a window manager does
        // that when the box closes; the offscreen platform has none).
        QCOMPARE(window->focusWidget()->objectName(), QStringLiteral("Edit56"));
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QCOMPARE(focused(), QStringLiteral("Edit56"));
        QCOMPARE(edit("Edit9")->text(), QStringLiteral("0"));
        QCOMPARE(edit("Edit56")->text(), QStringLiteral("0"));
        QCOMPARE(edit("Edit8")->text(), QStringLiteral("0"));
        QCOMPARE(edit("Edit55")->text(), QStringLiteral("0"));
        // Neither the boxes nor the focus coming back evaluated any other game.
        QTest::qWait(100);
        QCOMPARE(user->boxes.size(), 2);
        QCOMPARE(edit("Edit6")->text(), QString());
    }

    // A restored game shows 0 : 0; every sets field, reached by mouse or keyboard, takes
    // the digit typed into it in place of the one it holds.
    void aTypedDigitReplacesTheOneThere_data()
    {
        QTest::addColumn<FieldId>("field");
        QTest::addColumn<Reach>("way");
        const std::pair<Reach, const char*> ways[] = {
            {Reach::Click, "click"}, {Reach::Tab, "Tab"}, {Reach::Enter, "Enter"}};
        for (const Game& game : kGameTable)
            for (const FieldId field : {game.homeSets, game.guestSets})
                for (const auto& [way, name] : ways)
                    QTest::addRow("%s, %s", qPrintable(field.name()), name) << field << way;
    }
    void aTypedDigitReplacesTheOneThere()
    {
        QFETCH(FieldId, field);
        QFETCH(Reach, way);
        for (const Game& game : kGameTable) {
            for (const FieldId sets : {game.homeSets, game.guestSets}) {
                window->sheet().setText(sets, QStringLiteral("0"));
                window->sheet().setVisible(sets, true);  // the doubles' too
            }
        }
        reach(field, way);
        QTest::keyClicks(QApplication::focusWidget(), "2");
        QCOMPARE(edit(field)->text(), QStringLiteral("2"));
        QCOMPARE(window->sheet().text(field), QStringLiteral("2"));
    }

    // Game 7 restored as 0 : 0 and entered again as 2 : 1 by click and Tab alone.
    void aRestoredGameIsEnteredAgain()
    {
        const Game& game7 = kSingles[6];
        window->sheet().setText(game7.homeSets, QStringLiteral("0"));
        window->sheet().setText(game7.guestSets, QStringLiteral("0"));
        reach(game7.homeSets, Reach::Click);
        type(game7.homeSets, "2");
        QCOMPARE(focused(), game7.guestSets.name());
        type(game7.guestSets, "1");
        QCOMPARE(window->sheet().text(game7.homeSets), QStringLiteral("2"));
        QCOMPARE(window->sheet().text(game7.guestSets), QStringLiteral("1"));
        QCOMPARE(edit(game7.homePoint)->text(), QStringLiteral("1"));
        QCOMPARE(edit(game7.guestPoint)->text(), QStringLiteral("0"));
        QVERIFY(user->boxes.isEmpty());
    }

    // The editing keys keep their work in a full field; only a typed character replaces.
    void editingKeysInAFullField_data()
    {
        QTest::addColumn<QString>("keys");  // one after the other, as QKeySequence writes them
        QTest::addColumn<QString>("after");
        QTest::newRow("Backspace") << "Backspace"
                                   << "";
        QTest::newRow("Home, Delete") << "Home, Del"
                                      << "";
        QTest::newRow("Delete behind the digit") << "Del"
                                                 << "1";
        QTest::newRow("Left, digit") << "Left, 2"
                                     << "2";
        QTest::newRow("Backspace, digit") << "Backspace, 0"
                                          << "0";
        QTest::newRow("Shift+Left marks, digit") << "Shift+Left, 2"
                                                 << "2";
    }
    void editingKeysInAFullField()
    {
        QFETCH(QString, keys);
        QFETCH(QString, after);
        window->sheet().setText("Edit17", QStringLiteral("1"));
        reach("Edit17", Reach::Click);
        const QKeySequence sequence(keys);
        for (int i = 0; i < sequence.count(); ++i)
            QTest::keyClick(edit("Edit17"), sequence[i].key(), sequence[i].keyboardModifiers());
        QCOMPARE(edit("Edit17")->text(), after);
        QCOMPARE(window->sheet().text("Edit17"), after);
    }
};

QTEST_MAIN(SetsTest)
#include "guitest_sets.moc"
