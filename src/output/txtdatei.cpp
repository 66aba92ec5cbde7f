/*
 * Writes the match's result file and, beside it, a file of the members created on this machine,
 * then offers to mail them to the league official. TxtDateiErstellen fixes the order: the result
 * file first, stopping when the header is blank or an old file cannot be removed; then the members
 * file; then a yes/no question; then mailDraftOf, whose recipient and greeting come from the
 * Q_LIGA and Q_SB datasets. Both files go through schreiben, so any write failure reaches the
 * caller as a std::runtime_error with a German message.
 */
#include "output/txtdatei.h"

#include <QFile>
#include <stdexcept>

#include "base/file_system.h"
#include "base/file_write.h"
#include "base/text.h"
#include "data/lookups.h"
#include "data/new_members.h"
#include "data/player_entry.h"
#include "data/queries.h"
#include "output/result_record.h"
#include "sheet/context.h"
#include "sheet/tables.h"

namespace klw {

namespace {

// The whole record goes to a temporary file beside the target, which then takes the
// target's name: the result file is either complete or not there.
void schreiben(const QString& pfad, const QByteArray& inhalt)
{
    try {
        writeWholeFile(pfad, inhalt);
    } catch (const WriteFailure& e) {
        // The WriteFailure is turned into a std::runtime_error whose German text names the path
        // and the reason.
        throw std::runtime_error(
            QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2.").arg(pfad, e.reason()).toStdString());
    }
}

}  // namespace

MailDraft mailDraftOf(Context& c)
{
    const Spielbogen& s = c.sheet;
    MailDraft v;
    v.subject = QStringLiteral("KLW: ") + s.text("f_liga") + QStringLiteral(" Spieltag: ") + s.text("f_spieltag");

    // Without a league record read in this run there is no official to address; the
    // window then opens with the subject only, as for an official that is not found.
    db::Dataset& liga = c.queries.Q_LIGA;
    if (!liga.isOpen() || liga.isEmpty())
        return v;
    db::Dataset& sb = c.queries.Q_SB;
    // Any result other than 1 from the lookup leaves the draft with its subject only, as with a
    // missing league record.
    if (TabelleSachbearbeiterLesen(c, sb, liga.fieldByName(QStringLiteral("BEARBEITERX")).asString()) != 1)
        return v;
    v.to = sb.fieldByName(QStringLiteral("EMAILX")).asString();
    v.lines = QStringList{
        QStringLiteral("Hallo ") + sb.fieldByName(QStringLiteral("VNAMEX")).asString() + QLatin1Char(' ') +
            sb.fieldByName(QStringLiteral("NNAMEX")).asString(),
        QString(),
        QStringLiteral("Liga:  ") + s.text("f_liga"),
        QStringLiteral("Spieltag:  ") + s.text("f_spieltag") + QStringLiteral("  vom  ") + s.text("f_datum"),
        QStringLiteral("Paarung:  <") + s.text("f_Heimteam") + QStringLiteral("> gegen <") + s.text("f_gastteam") +
            QLatin1Char('>'),
        QString(),
        QStringLiteral("Als Anhang unser aktuelle Spielberichtsbogen"),
        QString(),
        s.text("f_Heimteam"),
    };
    return v;
}

QString writeResultFile(Context& c)
{
    Spielbogen& s = c.sheet;
    if (isBlank(s.text("f_liga")) || isBlank(s.text("f_spieltag")) || isBlank(s.text("f_Heimteam")) ||
        isBlank(s.text("f_gastteam")))
        return {};

    // The path is stored on the sheet as well. programFolder is joined without a separator, so it
    // must end in '/'.
    s.Programmpfad = c.programFolder + QStringLiteral("MEKO/");
    const QString pfad = s.Programmpfad + resultFileName(s);

    // errno is cleared first so that the error read after a failed remove belongs to that remove.
    fs::clearError();
    if (QFile alt(pfad); alt.exists() && !alt.remove()) {
        const int fehler = fs::lastError();
        const QString grund = writeFailureReason(pfad, 0, fehler, alt.errorString());
        c.dialogs.information(
            QStringLiteral("Datei konnte nicht gelöscht werden!\n\rDas Erzeugen der TXT-Datei wurde abgebrochen.") +
            QStringLiteral("\n\rGrund: %1.").arg(grund));
        // This case does not throw: the user gets a dialog, the empty path tells TxtDateiErstellen
        // to stop, and no members file or mail follows.
        return {};
    }
    schreiben(pfad, resultRecordBytes(s));
    return pfad;
}

std::vector<NewMember> newMembersOnSheet(Context& c)
{
    const Spielbogen& s = c.sheet;
    QStringList passNumbers;
    // The first pass collects each non-empty pass number once, so the database is asked a single
    // time for all of them.
    for (const PlayerRow& z : kPlayerRows) {
        const QString& passnr = s.text(z.passNr);
        if (!passnr.isEmpty() && !passNumbers.contains(passnr))
            passNumbers << passnr;
    }
    const QStringList neue = newMembersAmong(c.queries.ABSDatabase1, passNumbers);
    std::vector<NewMember> members;
    QStringList taken;
    // The second pass keeps the sheet's row order and skips a pass number already taken, so a
    // player entered on two rows gives one member.
    for (const PlayerRow& z : kPlayerRows) {
        const QString& passnr = s.text(z.passNr);
        if (!neue.contains(passnr) || taken.contains(passnr))
            continue;
        taken << passnr;
        const auto [vorname, nachname] = firstAndLastName(s.text(z.name));
        members.push_back(NewMember{passnr, vorname, nachname, s.text(z.nickname).trimmed(),
                                    s.text(z.teamField).trimmed(), s.text("f_liga").trimmed()});
    }
    return members;
}

QString writeMembersFile(Context& c)
{
    const QString pfad = c.programFolder + QStringLiteral("MEKO/") + membersFileName(c.sheet);
    std::vector<NewMember> members;
    try {
        members = newMembersOnSheet(c);
    } catch (const std::exception&) {
        // Without the database no member was created here.
    }
    if (members.empty()) {
        // The result of remove is ignored: having no file there is the usual case.
        QFile::remove(pfad);
        return {};
    }
    schreiben(pfad, membersFileBytes(members));
    return pfad;
}

void TxtDateiErstellen(Context& c, const QString& reportPdf)
{
    const QString datei = writeResultFile(c);
    if (datei.isEmpty())
        return;
    const QString mitglieder = writeMembersFile(c);
    if (!c.dialogs.confirm(QStringLiteral("Ergebniss als Mail verschicken?")))
        return;
    MailDraft draft = mailDraftOf(c);
    // Without a PDF the draft carries no attachments, even when the result and members files were
    // written.
    if (!reportPdf.isEmpty())
        draft.attachments = QStringList{reportPdf, datei};
    if (!reportPdf.isEmpty() && !mitglieder.isEmpty())
        draft.attachments << mitglieder;
    c.windows.mail(draft);
}

}  // namespace klw
