#pragma once
// A season file in a temporary folder with the league of the filled sheet: "A1-Liga" with
// Dart Club (pass numbers 4711..4716), Bulls Eye (815..820) and Dart Club II, and a plan
// in which Dart Club hosts Bulls Eye on match day 5 (or teams and a plan of the test's own). Records of the filled
// sheet come as the league office gets them: the result file's bytes or the QR code's text.

#include <QTemporaryDir>
#include <QTest>

#include "intake/incoming.h"
#include "output/qr_record.h"
#include "output/result_record.h"
#include "season/fixtures.h"
#include "season/season_file.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"

namespace klw::test {

inline const QByteArray kSamplePlan = "Liga;Spieltag;Datum;Heimteam;Gastteam\r\n"
                                      "A1-Liga;5;14.03.2027;Dart Club;Bulls Eye\r\n"
                                      "A1-Liga;6;21.03.2027;Bulls Eye;Dart Club II\r\n"
                                      "A1-Liga;7;28.03.2027;Dart Club II;Dart Club\r\n";

struct SampleSeason {
    QTemporaryDir dir;
    season::SeasonFile season;

    explicit SampleSeason(const QByteArray& plan = kSamplePlan,
                          const QStringList& teams = {QStringLiteral("Dart Club"), QStringLiteral("Bulls Eye"),
                                                      QStringLiteral("Dart Club II")})
    {
        season::SeasonFile::create(
            file(), {QStringLiteral("MEKO"), QStringLiteral("26/27"), QDate(2026, 7, 1), QDate(2027, 6, 30)});
        season.open(file());
        season.addLeague(QStringLiteral("A1-Liga"), false);
        for (const QString& team : teams)
            season.addTeam(QStringLiteral("A1-Liga"), team);
        // The sheet's home players belong to the first team, its guests to the second.
        for (size_t i = 0; i < kPassNummern.size(); ++i)
            season.addMember(QString::fromLatin1(kPassNummern[i]), QString::fromUtf8(kNamen[i]),
                             QStringLiteral("A1-Liga"), i < 6 ? teams[0] : teams[1]);
        const QStringList refused = season::importFixturesCsv(season, plan);
        if (!refused.isEmpty())
            qFatal("%s", qPrintable(refused.join('\n')));
    }
    QString file() const { return dir.path() + QStringLiteral("/MEKO 26-27.klwliga"); }
    qint64 fixtureId(int matchDay)
    {
        for (const season::Fixture& f : season::fixtures(season))
            if (f.matchDay == matchDay)
                return f.id;
        qFatal("no fixture on match day %d", matchDay);
    }
};

// The filled sheet of the A1-Liga, changed by `change` before it is written.
struct FilledSheet {
    Harness h;
    explicit FilledSheet(const std::function<void(Spielbogen&)>& change = {})
    {
        fillMatch(h.c, false);
        if (change)
            change(h.sheet);
    }
    intake::IncomingFile resultFile(const QString& name = QStringLiteral("A1-Liga_SPT5_DartClub.txt")) const
    {
        const QByteArray bytes = resultRecordBytes(h.sheet);
        return {name, {{intake::RecordSource::ResultFile, 0, readResultRecord(bytes), bytes}}, {}};
    }
    intake::IncomingFile scan(const QString& name = QStringLiteral("scan.png")) const
    {
        const QrContent code = compactRecord(h.sheet);
        const QByteArray text = code.digits + code.text;
        return {name, {{intake::RecordSource::QrCode, 1, readCompactRecord(text), text}}, {}};
    }
};

}  // namespace klw::test
