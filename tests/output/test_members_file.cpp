// The members file beside the result file: which members of the sheet it names, its bytes
// (Windows-1252, CR LF), its name, the mail that carries it, the result file that stays as
// it was, and the strict reader of the league office with its German refusals.

#include <QDir>
#include <QFile>
#include <QTest>

#include "data/new_members.h"
#include "output/member_list.h"
#include "output/result_record.h"
#include "output/txtdatei.h"
#include "sheet/tables.h"
#include "support/database_harness.h"

using namespace klw;

namespace {

// H1..H3 and G1 typed; pass numbers 11291 and 11421 are members of KLW.abs.
void fillSheet(Spielbogen& s)
{
    // The three header values set here are the ones the expected file names are built from:
    // league, match day as SPT5 and home team with its blanks dropped, as fileName checks.
    s.setText("f_spieltag", "5");
    s.setText("f_liga", "A1-Liga");
    s.setText("f_Heimteam", "DC Löwen Bochum");
    s.setText("f_gastteam", "DC Glückauf Witten");
    // Each array has twelve entries indexed like kPlayerRows, home rows first, so entry 6 is the
    // first guest row; the "guest row" case expects that member with the guest team. The extra
    // inner and trailing blanks in the second name still come out as a plain first and last name
    // field in the expected file.
    const char* pass[] = {"11291", "N-1", "N-2", "", "", "", "11421", "", "", "", "", ""};
    const char* name[] = {
        "Heike Dreier", "Jürgen  Weiß ", "Maria de la Cruz", "", "", "", "Ute Kranz", "", "", "", "", ""};
    const char* ruf[] = {"Bulle", "Öli", "€-Maria", "", "", "", "Uta", "", "", "", "", ""};
    for (size_t i = 0; i < kPlayerRows.size(); ++i) {
        s.setText(kPlayerRows[i].passNr, QString::fromUtf8(pass[i]));
        s.setText(kPlayerRows[i].name, QString::fromUtf8(name[i]));
        s.setText(kPlayerRows[i].nickname, QString::fromUtf8(ruf[i]));
    }
}

// An unreadable or absent file yields the marker "(missing)" instead of empty bytes, so it can
// never compare equal to an expected empty result.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

}  // namespace

class TestMembersFile : public QObject {
    Q_OBJECT

    std::unique_ptr<test::DatabaseHarness> h;

    // All files are written under the program folder's MEKO subfolder, which init creates before
    // any write.
    QString meko() const { return h->database.programFolder() + QStringLiteral("MEKO/"); }
    QString resultFile() const { return meko() + QStringLiteral("A1-Liga_SPT5_DCLöwenBochum.txt"); }
    QString membersFile() const { return meko() + QStringLiteral("A1-Liga_SPT5_DCLöwenBochum_Mitglieder.txt"); }
    // The writer runs through dispatch on the harness dialogs: answers queued in
    // h->dialogs.answers are used by it, and the mails it sends are collected in h->dialogs.mails.
    // An empty pdf is the default.
    void write(const QString& pdf = {})
    {
        dispatch(h->dialogs, [&] { TxtDateiErstellen(h->c, pdf); });
    }

private slots:
    // Each test gets a fresh harness; the database is opened before the new-member table is added
    // to it, because recordNewMember later writes to that same connection.
    void init()
    {
        h = std::make_unique<test::DatabaseHarness>();
        h->queries.ABSDatabase1.open(h->database.file());
        addMissingNewMemberTable(h->queries.ABSDatabase1);
        QVERIFY(QDir().mkpath(meko()));
        fillSheet(h->sheet);
    }
    void cleanup() { h.reset(); }

    // Which rows the file names: those noted as created here, each once, in row order;
    // none noted gives no file at all.
    void fileBytes_data()
    {
        QTest::addColumn<QStringList>("noted");
        QTest::addColumn<QByteArray>("expected");
        // Both empty expectations mean no members file and only the PDF and result file attached;
        // a noted pass number that no sheet row carries counts as nothing noted.
        QTest::newRow("none") << QStringList{} << QByteArray();
        QTest::newRow("noted member not on the sheet") << QStringList{"N-9"} << QByteArray();
        // Names split at the last word, umlauts and the euro sign in Windows-1252, CR LF.
        QTest::newRow("two, umlauts") << QStringList{"N-2", "N-1"}
                                      << QByteArray(
                                             "N-1\tJ\xFCrgen\tWei\xDF\t\xD6li\tDC L\xF6wen Bochum\tA1-Liga\r\n"
                                             "N-2\tMaria de la\tCruz\t\x80-Maria\tDC L\xF6wen Bochum\tA1-Liga\r\n");
        // A guest row is written with the guest team, while the league still comes from the
        // header.
        QTest::newRow("guest row") << QStringList{"11421"}
                                   << QByteArray("11421\tUte\tKranz\tUta\tDC Gl\xFC"
                                                 "ckauf Witten\tA1-Liga\r\n");
    }
    void fileBytes()
    {
        QFETCH(QStringList, noted);
        QFETCH(QByteArray, expected);
        // The numbers are noted here in reverse order (N-2 before N-1), yet the expected file
        // lists N-1 first, so the file follows the sheet's row order.
        for (const QString& passnr : noted)
            recordNewMember(h->queries.ABSDatabase1, passnr);
        // One yes is queued, for the single mail offer; the test then expects exactly one mail.
        h->dialogs.answers << true;  // the mail offer
        write(QStringLiteral("/tmp/bericht.pdf"));
        // The result file must equal resultRecordBytes in every case, whether a members file is
        // written or not.
        QCOMPARE(bytesOf(resultFile()), resultRecordBytes(h->sheet));
        QCOMPARE(QFile::exists(membersFile()), !expected.isEmpty());
        if (!expected.isEmpty())
            QCOMPARE(bytesOf(membersFile()), expected);
        QCOMPARE(h->dialogs.mails.size(), 1);
        // The attachment order is fixed: PDF, result file, then the members file only when one
        // exists.
        QStringList attachments{QStringLiteral("/tmp/bericht.pdf"), resultFile()};
        if (!expected.isEmpty())
            attachments << membersFile();
        QCOMPARE(h->dialogs.mails.front().attachments, attachments);
    }

    // The result file is the same, byte for byte, with and without members to report; a
    // members file left by an earlier print of the match goes when none is left.
    void resultFileStaysAsItWas()
    {
        // The first write has no noted member and gives the baseline bytes of the result file.
        write();
        const QByteArray without = bytesOf(resultFile());
        recordNewMember(h->queries.ABSDatabase1, "N-1");
        write();
        QCOMPARE(bytesOf(resultFile()), without);
        QVERIFY(QFile::exists(membersFile()));
        // Replacing H2's pass number N-1 by 11294 leaves no noted number on the sheet, so this
        // third write must remove the members file the second write made.
        h->sheet.setText(kPlayerRows[1].passNr, "11294");
        write();
        QCOMPARE(bytesOf(resultFile()), resultRecordBytes(h->sheet));
        QVERIFY(!QFile::exists(membersFile()));
    }

    // Without a database no member was created here: the result file alone.
    void withoutDatabaseNoMembersFile()
    {
        // The member is noted and then the connection is closed, so a noted number alone is not
        // enough once the database is gone.
        recordNewMember(h->queries.ABSDatabase1, "N-1");
        h->queries.ABSDatabase1.close();
        write();
        QVERIFY(QFile::exists(resultFile()));
        QVERIFY(!QFile::exists(membersFile()));
    }

    void fileName()
    {
        QCOMPARE(membersFileName(h->sheet), QStringLiteral("A1-Liga_SPT5_DCLöwenBochum_Mitglieder.txt"));
        // A 300-character league forces the name past 255 UTF-8 bytes; the checks below show the
        // league part is cut while the match day, team and suffix at the end are kept.
        h->sheet.setText("f_liga", QString(300, QLatin1Char('L')));
        const QString name = membersFileName(h->sheet);
        QVERIFY(name.toUtf8().size() <= 255);
        QVERIFY(name.endsWith(QStringLiteral("_SPT5_DCLöwenBochum_Mitglieder.txt")));
        QVERIFY(isMembersFileName(name));
        // The suffix is recognised in upper case as well.
        QVERIFY(isMembersFileName(QStringLiteral("x_MITGLIEDER.TXT")));
        QVERIFY(!isMembersFileName(resultFileName(h->sheet)));
    }

    // What the writer makes, the reader gives back; a field with a TAB or line break is
    // written with blanks, one too long is cut.
    void readsBackWhatIsWritten()
    {
        // The third member exercises the writer's cleaning: a TAB becomes one blank, CR LF becomes
        // two blanks, and the 150-character team is cut to 100.
        const std::vector<NewMember> members{
            {"N-1", "Jürgen", "Weiß", "Öli", "DC Löwen Bochum", "A1-Liga"},
            {"N-2", "", "Cruz", "", "", ""},
            {"N-3", "Tab\there", "Zeile\r\numbruch", "x", QString(150, QLatin1Char('T')), "L"},
        };
        // Writer and reader are paired in memory here, with no file on disk.
        const MembersRead read = readMembersFile(membersFileBytes(members));
        QVERIFY2(read.members, qPrintable(read.refusal));
        QCOMPARE(read.members->size(), size_t(3));
        QCOMPARE(read.members->at(0), members[0]);
        QCOMPARE(read.members->at(1), members[1]);
        QCOMPARE(read.members->at(2).firstName, QStringLiteral("Tab here"));
        QCOMPARE(read.members->at(2).lastName, QStringLiteral("Zeile  umbruch"));
        QCOMPARE(read.members->at(2).team, QString(100, QLatin1Char('T')));
        // Saved again by an editor as UTF-8, with LF only.
        const MembersRead utf8 = readMembersFile("N-1\tJ\xC3\xBCrgen\tWei\xC3\x9F\t\tT\tL\n");
        QVERIFY2(utf8.members, qPrintable(utf8.refusal));
        QCOMPARE(utf8.members->at(0).lastName, QStringLiteral("Weiß"));
    }

    void refusals_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Each row gives the exact reason readMembersFile must return; the line numbers in the
        // reasons count from 1.
        QTest::newRow("empty") << QByteArray() << "Die Mitgliederdatei ist leer.";
        QTest::newRow("null byte") << QByteArray("N-1\0\tA", 6)
                                   << "Die Mitgliederdatei enthält Nullbytes und ist damit keine Textdatei (vielleicht "
                                      "als UTF-16 gespeichert).";
        // 64 * 1024 + 1 = 65537 bytes, one above the 65536-byte limit the reason names.
        QTest::newRow("too large") << QByteArray(64 * 1024 + 1, 'x')
                                   << "Die Mitgliederdatei ist mit 65537 Bytes zu groß (höchstens 65536 Bytes).";
        QTest::newRow("five fields") << QByteArray("N-1\tA\tB\tC\tD\r\n")
                                     << "Zeile 1 hat 5 statt 6 Felder (Passnummer, Vorname, Nachname, Rufname, Team, "
                                        "Liga).";
        QTest::newRow("seven fields") << QByteArray("N-1\tA\tB\tC\tD\tE\r\nN-2\tA\tB\tC\tD\tE\tF\r\n")
                                      << "Zeile 2 hat 7 statt 6 Felder (Passnummer, Vorname, Nachname, Rufname, "
                                         "Team, Liga).";
        // A blank line between two members is not skipped: it counts as a line with a single
        // field.
        QTest::newRow("empty line") << QByteArray("N-1\tA\tB\tC\tD\tE\r\n\r\nN-2\tA\tB\tC\tD\tE\r\n")
                                    << "Zeile 2 hat 1 statt 6 Felder (Passnummer, Vorname, Nachname, Rufname, Team, "
                                       "Liga).";
        QTest::newRow("field too long") << "N-1\tA\t" + QByteArray(101, 'B') + "\tC\tD\tE\r\n"
                                        << "Zeile 1: das Feld Nachname ist mit 101 Zeichen zu lang (höchstens 100).";
        // A CR not followed by LF does not end the line; it stays inside the field and is refused
        // as a control character.
        QTest::newRow("lone CR") << QByteArray("N-1\tA\tB\tC\rX\tD\tE\r\n")
                                 << "Zeile 1: das Feld Rufname enthält ein Steuerzeichen (␍).";
        QTest::newRow("escape") << QByteArray("N-1\tA\tB\tC\tD\x1B[2J\tE\r\n")
                                << "Zeile 1: das Feld Team enthält ein Steuerzeichen (␛).";
        // These bytes are read as UTF-8, so the control character is reported by its code point,
        // as the reason shows.
        QTest::newRow("C1 control in UTF-8") << QByteArray("N-1\tA\t\xC2\x85\xC3\xA4\tC\tD\tE\r\n")
                                             << "Zeile 1: das Feld Nachname enthält ein Steuerzeichen (<U+0085>).";
        // A pass number of one blank counts as missing, and in the "pass number twice" row a
        // trailing blank still matches, so pass numbers are compared after trimming.
        QTest::newRow("no pass number") << QByteArray(" \tA\tB\tC\tD\tE\r\n") << "Zeile 1: die Passnummer fehlt.";
        QTest::newRow("no name") << QByteArray("N-1\t \t\tC\tD\tE\r\n")
                                 << "Zeile 1: das Mitglied mit der Passnummer N-1 hat keinen Namen.";
        QTest::newRow("pass number twice") << QByteArray("N-1\tA\tB\tC\tD\tE\r\nN-1 \tF\tG\tH\tI\tJ\r\n")
                                           << "Zeile 2: die Passnummer N-1 steht schon in einer früheren Zeile.";
        // Thirteen well-formed lines are built so that the only fault is the count, one above the
        // twelve rows of a sheet.
        QByteArray thirteen;
        for (int i = 1; i <= 13; ++i)
            thirteen += "N-" + QByteArray::number(i) + "\tA\tB\tC\tD\tE\r\n";
        QTest::newRow("thirteen lines") << thirteen
                                        << "Die Mitgliederdatei hat 13 Zeilen; ein Spielbericht nennt höchstens 12 "
                                           "neue Mitglieder.";
    }
    void refusals()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const MembersRead read = readMembersFile(bytes);
        // A refused file gives no member list at all, only the reason.
        QVERIFY(!read.members);
        QCOMPARE(read.refusal, reason);
    }
};

QTEST_GUILESS_MAIN(TestMembersFile)
#include "test_members_file.moc"
