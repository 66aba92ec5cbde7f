// The game choices in the real window: a typed text never selects an item, whichever way
// the user leaves the choice; only a pick from the list, or stepping through the items with
// the arrow keys while in the choice, does.

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include "support/checked_names.h"
#include "support/shown_window.h"

using namespace klw;

// Drives the real shown window with mouse and keys and reads the results back from the window's
// sheet. There, selectedItem tells whether a choice has an item selected, and -1 means none. init
// builds a new ShownWindow before every test and cleanup drops it, so no typed text or selection
// carries over from one test or data row to the next.
class ChoiceTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::ShownWindow> shown;

    // qobject_cast yields null when the named control is not a drop-down.
    QComboBox* choice(ControlId name) { return qobject_cast<QComboBox*>(shown->window->control(name)); }
    QString focused() { return test::focusedName(); }
    void clickInto(ControlId name)
    {
        // Leaving the match day, where the sheet starts, always lands in the league.
        if (focused() == QLatin1String("f_spieltag"))
            QTest::mouseClick(shown->window->control("f_Heimteam"), Qt::LeftButton);
        // A drop-down is clicked in its line edit, where the user types, so the click puts the
        // text cursor into the choice; other controls are clicked directly.
        QWidget* w = shown->window->control(name);
        QWidget* target = qobject_cast<QComboBox*>(w) ? qobject_cast<QComboBox*>(w)->lineEdit() : w;
        QTest::mouseClick(target, Qt::LeftButton);
        // Waits until the focus has really arrived; on a timeout the test is marked failed here
        // instead of typing into the wrong field.
        QTRY_COMPARE(focused(), name.name());
    }
    // Leaves the focused choice the way the user named: Tab, Enter or a click elsewhere.
    void leave(const QString& how)
    {
        // Any value other than "tab" or "enter" clicks Edit1, which takes the focus away from the
        // choice.
        if (how == QLatin1String("tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (how == QLatin1String("enter"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(shown->window->control("Edit1"), Qt::LeftButton);
    }

private slots:
    void init()
    {
        shown = std::make_unique<test::ShownWindow>();
        QVERIFY(shown->show());
    }
    void cleanup() { shown.reset(); }

    // Three drop-downs times three ways of leaving make nine rows. The typed text matches a
    // substitute item, a scheduled item, or, in lower case, no item at all, and none of them may
    // end up selected.
    void typedTextSelectsNothing_data()
    {
        QTest::addColumn<FieldId>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        for (const char* how : {"tab", "enter", "click"}) {
            QTest::addRow("substitute item, %s", how) << FieldId("ComboBox5") << "H6" << how;
            QTest::addRow("scheduled item, %s", how) << FieldId("ComboBox6") << "G3" << how;
            QTest::addRow("no item, %s", how) << FieldId("ComboBox7") << "h5" << how;
        }
    }
    void typedTextSelectsNothing()
    {
        QFETCH(FieldId, name);
        QFETCH(QString, typed);
        QFETCH(QString, how);
        clickInto(name);
        // Marking the old text makes the typed letters replace it, so the field holds exactly the
        // typed text.
        choice(name)->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), typed);
        leave(how);
        // First proves that the focus left, so the checks below see the state after leaving.
        QVERIFY(focused() != name.name());
        QCOMPARE(shown->window->sheet().text(name), typed);
        QCOMPARE(shown->window->sheet().selectedItem(name), -1);
    }

    void textWrittenByTheProgramStaysUnselectedAfterClickingInAndOut()
    {
        // Text set by the program starts with no item selected, and a click in and out must not
        // select the matching item H5.
        shown->window->sheet().setText("ComboBox7", "H5");
        clickInto("ComboBox7");
        leave("click");
        QCOMPARE(shown->window->sheet().text("ComboBox7"), QStringLiteral("H5"));
        QCOMPARE(shown->window->sheet().selectedItem("ComboBox7"), -1);
    }

    void pickFromTheOpenListSelects_data()
    {
        QTest::addColumn<bool>("byMouse");
        QTest::newRow("click on the entry") << true;
        QTest::newRow("arrow down and Enter in the list") << false;
    }
    void pickFromTheOpenListSelects()
    {
        QFETCH(bool, byMouse);
        // The choice starts with typed text and no item, so a selection afterwards can only come
        // from the pick.
        shown->window->sheet().setText("ComboBox9", "xx");  // typed before: no item selected
        QComboBox* combo = choice("ComboBox9");
        clickInto("ComboBox9");
        combo->showPopup();
        QAbstractItemView* list = combo->view();
        QTRY_VERIFY(list->isVisible());
        if (byMouse) {
            // Both branches land on row 2: the mouse clicks its centre, while the keys go from row
            // 0 to 1 to 2 before Enter.
            const QRect entry = list->visualRect(combo->model()->index(2, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
        } else {
            list->setCurrentIndex(combo->model()->index(0, 0));
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
        // Closing the list ends the pick; only then are text and item read.
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(shown->window->sheet().text("ComboBox9"), QStringLiteral("H6"));
        QCOMPARE(shown->window->sheet().selectedItem("ComboBox9"), 2);
    }

    // Down in the closed choice steps from item 0 to item 1 (G5) and selects it at once; leaving
    // by Tab keeps that selection.
    void arrowKeysInTheChoiceStepThroughTheItems()
    {
        clickInto("ComboBox10");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(shown->window->sheet().text("ComboBox10"), QStringLiteral("G5"));
        QCOMPARE(shown->window->sheet().selectedItem("ComboBox10"), 1);
        leave("tab");
        QCOMPARE(shown->window->sheet().selectedItem("ComboBox10"), 1);
    }
};

QTEST_MAIN(ChoiceTest)
#include "guitest_choices.moc"
