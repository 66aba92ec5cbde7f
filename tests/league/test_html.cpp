// The table and the ranking as a web page: a page of its own that a phone shows, with the
// names escaped and nothing that runs.

#include <QRegularExpression>
#include <QTest>

#include "league/html.h"
#include "league/ranking.h"
#include "league/results.h"
#include "league/table.h"

class TestHtml : public QObject {
    Q_OBJECT

private slots:
    // The team names carry a tag, an ampersand and double quotes, and the title carries angle
    // brackets, so escaping shows in every cell and in the title.
    void tablePage()
    {
        const QStringList teams{"<b>Bulls & Eye</b>", "Dart Club", "Pfeile \"Süd\""};
        const auto table = klw::league::leagueTable(klw::test::resultLines({"<b>Bulls & Eye</b> - Dart Club 10:6 22:14",
                                                                            "Dart Club - Pfeile \"Süd\" 9:7 20:16"}),
                                                    {}, teams);
        // tableHtml returns bytes. They are decoded as UTF-8 so that the dash and the ü compare as
        // text.
        const QString page = QString::fromUtf8(klw::league::tableHtml("A1-Liga – Tabelle <26/27>", table));

        QVERIFY(page.startsWith("<!DOCTYPE html>"));
        QVERIFY(page.contains("<meta charset=\"utf-8\">"));
        QVERIFY(page.contains("<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"));
        QVERIFY(page.contains("<title>A1-Liga – Tabelle &lt;26/27&gt;</title>"));
        // A script element is looked for in any case. Event attributes are matched by a space,
        // "on" and lowercase letters before "=".
        QVERIFY(!page.contains("<script", Qt::CaseInsensitive));
        QVERIFY(!page.contains(QRegularExpression(" on[a-z]+=")));
        // No literal tag survives, because the tag in the team's name is escaped.
        QVERIFY(!page.contains("<b>"));
        // One row for each of the three teams plus one more.
        QCOMPARE(page.count("<tr>"), 4);
        QVERIFY(page.contains("<td>&lt;b&gt;Bulls &amp; Eye&lt;/b&gt;</td>"));
        QVERIFY(page.contains("<td>Pfeile &quot;Süd&quot;</td>"));
        // The first row: place, team, one match won 10:6.
        QVERIFY2(page.contains(
                     "<tr><td class=\"n\">1</td><td>&lt;b&gt;Bulls &amp; Eye&lt;/b&gt;</td><td class=\"n\">1</td>"
                     "<td class=\"n\">1</td><td class=\"n\">0</td><td class=\"n\">0</td><td class=\"n\">10:6</td>"),
                 qPrintable(page));
    }

    // The row leaves games unset, so its games cell is empty. Points per match come out as 7 / 2 =
    // 3,50, with a decimal comma.
    void rankingPage()
    {
        klw::league::RankingRow row;
        row.place = 1;
        row.passNumber = "4711";
        row.name = "Anton <Adler>";
        row.team = "Dart Club";
        row.matches = 2;
        row.points = 7;
        const QString page = QString::fromUtf8(klw::league::rankingHtml("Einzelwertung", {row}));
        // The heading puts Name before Passnummer, and the cells follow the same order.
        QVERIFY(page.contains("<th class=\"n\">Platz</th><th>Name</th><th>Passnummer</th>"));
        QVERIFY(page.contains("<td>Anton &lt;Adler&gt;</td><td>4711</td><td>Dart Club</td><td class=\"n\">2</td>"
                              "<td class=\"n\"></td><td class=\"n\">7</td><td class=\"n\">3,50</td>"));
    }
};

QTEST_GUILESS_MAIN(TestHtml)
#include "test_html.moc"
