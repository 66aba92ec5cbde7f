// The line-up in the real window. A substitute picked after the game's sets were typed: the
// points move to the substitute at once, and the sheet on screen, the printed report, the
// result record and the sheet after a save and a restore all credit the player who played.
// Two players of one name are told apart by their pass numbers.

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

#include "output/qr_klw.h"
#include "output/qr_layout.h"
#include "output/report_names.h"
#include "output/result_record.h"
#include "support/database_window.h"
#include "support/filled_sheet.h"
#include "support/modal_answerer.h"

using namespace klw;

class LineupWindowTest : public QObject {
    Q_OBJECT

    QStringList points(TFKLW& window)
    {
        QStringList p;
        for (const PlayerRow& row : kPlayerRows)
            p << qobject_cast<QLineEdit*>(window.control(row.points))->text();
        return p;
    }
    static int sum(const QStringList& points)
    {
        int total = 0;
        for (const QString& p : points)
            total += p.toInt();
        return total;
    }
    // The points the report prints for the twelve rows.
    static QStringList printedPoints(const Spielbogen& sheet)
    {
        TQRKLW report(sheet);
        reportengine::Band& band = report.titleBand();
        band.beforePrint(band);
        QStringList p;
        for (const PlayerRow& row : kPlayerRows)
            p << band.label(pointsLabel(row.position[0] == 'H', row.position[1] - '0').name()).caption;
        return p;
    }
    static QStringList recordedPoints(const Spielbogen& sheet)
    {
        const QStringList fields = resultFields(sheet);
        QStringList p;
        for (int i = 0; i < 12; ++i)
            p << fields[4 + 2 * i + 1];
        return p;
    }

private slots:
    void pointsFollowTheSubstitute_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("picked from the open list") << "list";
        QTest::newRow("F4 in the sets field") << "F4";
    }
    void pointsFollowTheSubstitute()
    {
        QFETCH(QString, how);
        test::DatabaseWindow shown(true);
        TFKLW& window = *shown.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::ModalAnswerer user;
        user.answers << true;  // the restore question

        // Every game played; game 3 (H3 against G3) ended 1 : 2.
        test::fillMatch(window.context(), false);
        const QStringList before = points(window);
        QCOMPARE(sum(before), 48);

        auto* combo = qobject_cast<QComboBox*>(window.control("ComboBox5"));
        if (how == "list") {
            QTest::mouseClick(window.control("f_ort"), Qt::LeftButton);
            combo->showPopup();
            QTRY_VERIFY(combo->view()->isVisible());
            const QRect entry = combo->view()->visualRect(combo->model()->index(1, 0));  // H5
            QTest::mouseClick(combo->view()->viewport(), Qt::LeftButton, {}, entry.center());
        } else {
            QTest::mouseClick(window.control("Edit5"), Qt::LeftButton);
            QTest::keyClick(window.control("Edit5"), Qt::Key_F4);
            QTRY_VERIFY(combo->view()->isVisible());
            QTest::keyClick(combo->view(), Qt::Key_Down);
            QTest::keyClick(combo->view(), Qt::Key_Return);
        }
        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(combo->currentText(), QStringLiteral("H5"));

        // H3 loses the point of game 3 and H5, who played it, gets it; nothing else moves.
        QStringList expected = before;
        expected[2] = QString::number(before[2].toInt() - 1);  // H3
        expected[4] = QString::number(before[4].toInt() + 1);  // H5
        QTRY_COMPARE(points(window), expected);
        QCOMPARE(sum(points(window)), 48);
        QCOMPARE(printedPoints(window.sheet()), expected);
        QCOMPARE(recordedPoints(window.sheet()), expected);

        // Saved, overwritten and brought back: the same points as on screen before.
        QTest::keyClick(window.control("Edit5"), Qt::Key_S, Qt::ControlModifier);
        window.sheet().setText("f_h5punkte", QStringLiteral("0"));
        QTest::mouseClick(window.control("Image2"), Qt::LeftButton);
        auto* grid = qobject_cast<QTableView*>(window.control("DBGrid1"));
        QTRY_COMPARE(grid->model()->rowCount(), 1);
        QTest::mouseClick(window.control("bt_laden"), Qt::LeftButton);
        QTRY_VERIFY(!window.control("p_admin")->isVisible());
        QCOMPARE(points(window), expected);
        QCOMPARE(recordedPoints(window.sheet()), expected);
    }

    // Father and son of one name with two pass numbers play for one team; one pass number
    // in two rows is one player entered twice, whatever the names say.
    void playersAreToldApartByPassNumber_data()
    {
        QTest::addColumn<QString>("secondPassNumber");
        QTest::addColumn<QString>("secondName");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("same name, two pass numbers") << "90002"
                                                     << "Jürgen Weiß" << QStringList{};
        QTest::newRow("one pass number twice")
            << "90001"
            << "Jürgen Weiß"
            << QStringList{"Es wurde ein Spieler des Heimteams doppelt eingetragen!\nÜberprüfen Sie Ihre Eingaben"};
    }
    void playersAreToldApartByPassNumber()
    {
        QFETCH(QString, secondPassNumber);
        QFETCH(QString, secondName);
        test::DatabaseWindow shown(true);
        TFKLW& window = *shown.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        test::ModalAnswerer user;
        const auto type = [&](ControlId field, const QString& text) {
            QWidget* w = window.control(field);
            QTest::mouseClick(w, Qt::LeftButton);
            QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
            for (const QChar ch : text)
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::keyClick(w, Qt::Key_Tab);
        };
        type("f_Heimteam", QStringLiteral("DC Weiß"));
        type("f_gastteam", QStringLiteral("Bulls"));
        type("f_h1pnr", QStringLiteral("90001"));  // new members: the name is typed after
        type("f_h1name", QStringLiteral("Jürgen Weiß"));
        type("f_h2pnr", secondPassNumber);
        type("f_h2name", secondName);

        QTest::mouseClick(window.control("bt_namenuebernehmen2"), Qt::LeftButton);
        // The box, if any, came and was answered inside the click.
        QTEST(user.texts(), "boxes");
        const QString line = qobject_cast<QLineEdit*>(window.control("Edit1"))->text();
        QCOMPARE(line, user.boxes.isEmpty() ? QStringLiteral("Jürgen Weiß - ") : QString());
    }
};

QTEST_MAIN(LineupWindowTest)
#include "guitest_lineup.moc"
