#include "output/result_record.h"

#include "base/file_name.h"
#include "base/text.h"
#include "output/dm_dat_mail.h"
#include "sheet/spielbogen.h"
#include "sheet/tables.h"

namespace klw {

QStringList resultFields(const Spielbogen& s)
{
    QStringList f{s.text("f_spieltag"), s.text("f_liga"), s.text("f_Heimteam"), s.text("f_gastteam")};
    for (const PlayerRow& z : kPlayerRows)
        f << s.text(z.passNr) << s.text(z.points);
    f << s.text("Edit50") << s.text("Edit85") << s.text("Edit49") << s.text("Edit84");
    f << withCrLf(s.text("m_bemerkung"));
    return f;
}

QString resultRecord(const Spielbogen& sheet)
{
    return resultFields(sheet).join(QLatin1Char('\t'));
}

QString resultFileName(const Spielbogen& s)
{
    const QString ext = QStringLiteral(".txt");
    QString liga = fileNamePart(s.text("f_liga"));
    const QString rest = fileNamePart(QStringLiteral("_SPT") + s.text("f_spieltag") + QLatin1Char('_') +
                                      TDM_DAT_Mail::ReplaceStr(s.text("f_Heimteam"), QStringLiteral(" "), QString()));
    // A name too long is cut in the league first, so that match day and home team stay.
    const int platzFuerLiga = kNameMaxBytes - utf8Bytes(rest + ext);
    if (platzFuerLiga > 0)
        liga = cutToUtf8Bytes(liga, platzFuerLiga);
    return fileName(liga + rest, ext);
}

}  // namespace klw
