#pragma once
// KLW Liga's window on a season of the A1-Liga of the shipped KLW.abs, made through the
// "Neue Saison" dialog, and result files written by KLW's own writer; modal dialogs are
// answered by scripts that run once the dialog is up.

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "office/office_window.h"
#include "output/result_record.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"
#include "support/testdatabase.h"

namespace klw::test {

inline const char* const kLoewen[6] = {"11291", "11294", "11326", "11341", "11407", "11409"};
inline const char* const kGlueckauf[6] = {"11421", "11460", "11493", "11519", "11527", "11566"};
inline const char* const kKnappen[6] = {"11605", "11614", "11639", "11667", "11686", "11715"};
inline const QString kLoewenName = QStringLiteral("DC Löwen Bochum");
inline const QString kGlueckaufName = QStringLiteral("DC Glückauf Witten");
inline const QString kKnappenName = QStringLiteral("Die Knappen Duisburg");

// The filled sheet (the home side wins 11:5, 25:15) as a match of the A1-Liga, as KLW
// writes its result file; `fileName` empty gives KLW's own name for it.
inline QString writeResultFile(const QString& folder, int matchDay, const QString& home,
                               const char* const (&homePasses)[6], const QString& guest,
                               const char* const (&guestPasses)[6], const QString& remark = {},
                               const QString& fileName = {})
{
    Harness h;
    fillMatch(h.c, false);
    h.sheet.setText("f_spieltag", QString::number(matchDay));
    h.sheet.setText("f_Heimteam", home);
    h.sheet.setText("f_gastteam", guest);
    for (int i = 0; i < 6; ++i) {
        h.sheet.setText(kPlayerRows[i].passNr, QString::fromLatin1(homePasses[i]));
        h.sheet.setText(kPlayerRows[i + 6].passNr, QString::fromLatin1(guestPasses[i]));
    }
    if (!remark.isEmpty())
        h.sheet.setText("m_bemerkung", remark);
    const QString path = folder + QLatin1Char('/') + (fileName.isEmpty() ? resultFileName(h.sheet) : fileName);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    f.write(resultRecordBytes(h.sheet));
    return path;
}

// Runs `answer` on the first modal widget of type T once it is up (polling, so that it
// also finds a dialog that opens from inside another's event loop).
template <typename T> void whenModal(const std::function<void(T*)>& answer, int triesLeft = 20000)
{
    QTimer::singleShot(0, qApp, [answer, triesLeft] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible() && dialog->isModal())
                return answer(dialog);
        }
        if (triesLeft > 0)
            whenModal<T>(answer, triesLeft - 1);
    });
}

template <typename W> W* named(QWidget* parent, const QString& name)
{
    for (W* w : parent->findChildren<W*>()) {
        if (w->accessibleName() == name)
            return w;
    }
    qFatal("no widget named %s", qPrintable(name));
}

inline void click(QWidget* parent, const QString& buttonName)
{
    QPushButton* button = named<QPushButton>(parent, buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Clicks the window's tab of that name, as the user does; whether it is shown now.
inline bool showTab(QWidget* window, const QString& name)
{
    auto* tabs = named<QTabWidget>(window, QStringLiteral("Bereiche"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i).remove(QLatin1Char('&')) == name)
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
    }
    return tabs->tabText(tabs->currentIndex()).remove(QLatin1Char('&')) == name;
}

// Replaces the line's text as the user does: select all, type.
inline void typeInto(QLineEdit* line, const QString& text)
{
    line->setFocus();
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, text);
}

// The cell texts of a column, top down.
inline QStringList column(QTableWidget* table, const QString& header)
{
    QStringList texts;
    for (int c = 0; c < table->columnCount(); ++c) {
        if (table->horizontalHeaderItem(c)->text() != header)
            continue;
        for (int r = 0; r < table->rowCount(); ++r)
            texts << table->item(r, c)->text();
    }
    return texts;
}

// Clicks the row whose cells include all of `cells`.
inline bool clickRow(QTableWidget* table, const QStringList& cells)
{
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table->columnCount(); ++c)
            row << table->item(r, c)->text();
        if (std::all_of(cells.begin(), cells.end(), [&](const QString& cell) { return row.contains(cell); })) {
            const QRect cell = table->visualItemRect(table->item(r, 0));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            return table->currentRow() == r;
        }
    }
    return false;
}

struct OfficeFixture {
    TestDatabase klw;
    QTemporaryDir dir;
    office::OfficeWindow window;

    QString seasonFile() const { return dir.path() + QStringLiteral("/MEKO 26-27.klwliga"); }
    QString inbox() const { return dir.path() + QStringLiteral("/Eingang"); }
    QTableWidget* table(const QString& name) { return named<QTableWidget>(&window, name); }
    bool showTab(const QString& name) { return test::showTab(&window, name); }

    // Shows the window and makes the season through "Neue Saison…" (Ctrl+N), with a plan of
    // four matches; the dialog's own proposals are checked on the way.
    bool makeSeason()
    {
        QDir().mkpath(inbox());
        const QString plan = dir.path() + QStringLiteral("/plan.csv");
        QFile f(plan);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write("Liga;Spieltag;Datum;Heimteam;Gastteam\r\n"
                "A1-Liga;1;05.09.2026;DC Löwen Bochum;DC Glückauf Witten\r\n"
                "A1-Liga;2;12.09.2026;DC Glückauf Witten;Die Knappen Duisburg\r\n"
                "A1-Liga;3;19.09.2026;Die Knappen Duisburg;DC Löwen Bochum\r\n"
                "A1-Liga;4;26.09.2026;DC Glückauf Witten;DC Löwen Bochum\r\n");
        f.close();
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        bool proposed = false;
        whenModal<QDialog>([&](QDialog* d) {
            QTest::keyClicks(named<QLineEdit>(d, "Verband"), "MEKO");
            QTest::keyClicks(named<QLineEdit>(d, "Saison"), "26/27");
            proposed = named<QLineEdit>(d, "Saisondatei")->text().endsWith("/MEKO 26-27.klwliga") &&
                       named<QDateEdit>(d, "Erster Tag")->date() == QDate(2026, 7, 1) &&
                       named<QDateEdit>(d, "Letzter Tag")->date() == QDate(2027, 6, 30);
            typeInto(named<QLineEdit>(d, "Saisondatei"), seasonFile());
            typeInto(named<QLineEdit>(d, "Stammdaten"), klw.file());
            typeInto(named<QLineEdit>(d, "Spielplan"), plan);
            click(d, "Anlegen");
        });
        QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
        if (!proposed || !QFile::exists(seasonFile()))
            return false;
        // KLW.abs has more leagues than the plan's.
        auto* league = named<QComboBox>(&window, "Liga");
        league->setFocus();
        QTest::keyClicks(league, "A1");
        return league->currentText() == QStringLiteral("A1-Liga");
    }
};

}  // namespace klw::test
