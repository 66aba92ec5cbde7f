/*
 * Writes and reads the members file of a sheet. membersFileBytes turns each member into one line
 * of six TAB-joined fields. Every field first passes through cleaned, so no TAB, line break or
 * other control character and no over-long field reaches the file. readMembersFile applies the
 * same limits strictly and refuses, with a German reason, what it cannot take. Both sides share
 * kFields, the field order of fieldsOf and the NewMember constructor, and isControl, so what one
 * writes the other accepts.
 */
#include "output/member_list.h"

#include <QSet>
#include <QStringList>

#include "base/text.h"
#include "output/recipients.h"
#include "output/result_record.h"

namespace klw {

namespace {

// The number of fields a line must have; each index 0 to 5 also picks a name from kFieldNames for
// the refusal texts.
constexpr int kFields = 6;

const char* const kFieldNames[kFields] = {"Passnummer", "Vorname", "Nachname", "Rufname", "Team", "Liga"};

QString fieldName(int index)
{
    return QString::fromUtf8(kFieldNames[index]);
}

// TAB, CR and LF fall in the Other_Control category; the Unicode line and paragraph separators
// belong to other categories and are therefore checked on their own.
bool isControl(QChar ch)
{
    return ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
}

// Replacing before cutting keeps the length: "Max\tMuster" becomes "Max Muster", still 10
// characters, and only then is anything beyond kMemberFieldMaxChars dropped.
QString cleaned(const QString& field)
{
    QString text = field;
    for (QChar& ch : text) {
        if (isControl(ch))
            ch = QLatin1Char(' ');
    }
    return text.left(kMemberFieldMaxChars);
}

// The field order of a line; readMembersFile builds a NewMember from fields[0] to fields[5] in
// this same order.
QStringList fieldsOf(const NewMember& m)
{
    return {m.passNumber, m.firstName, m.lastName, m.nickname, m.team, m.league};
}

}  // namespace

QByteArray membersFileBytes(const std::vector<NewMember>& members)
{
    QString text;
    for (const NewMember& m : members) {
        QStringList fields;
        for (const QString& field : fieldsOf(m))
            fields << cleaned(field);
        text += fields.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return toWindows1252(text);
}

MembersRead readMembersFile(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return {std::nullopt, QStringLiteral("Die Mitgliederdatei ist leer.")};
    if (bytes.size() > kMembersFileMaxBytes)
        return {std::nullopt, QStringLiteral("Die Mitgliederdatei ist mit %1 Bytes zu groß (höchstens %2 Bytes).")
                                  .arg(bytes.size())
                                  .arg(kMembersFileMaxBytes)};
    if (bytes.contains('\0'))
        return {std::nullopt, QStringLiteral("Die Mitgliederdatei enthält Nullbytes und ist damit keine Textdatei "
                                             "(vielleicht als UTF-16 gespeichert).")};
    // The trailing line end is dropped before splitting, so "A\r\nB\r\n" gives the two lines "A\r"
    // and "B" and no third empty one; only one line end is dropped, so a blank last line remains
    // and is refused for having one field.
    QString text = decodedRecordText(bytes);
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    QStringList lines = text.split(QLatin1Char('\n'));
    // The count is taken before any line is checked, so a file of 13 lines is refused even if
    // every line would be valid.
    if (lines.size() > kMembersPerFile)
        return {std::nullopt, QStringLiteral("Die Mitgliederdatei hat %1 Zeilen; ein Spielbericht nennt höchstens %2 "
                                             "neue Mitglieder.")
                                  .arg(lines.size())
                                  .arg(kMembersPerFile)};
    std::vector<NewMember> members;
    QSet<QString> passNumbers;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // After splitting on LF, the CR of a CR LF stays on its line; a line ended by LF alone has
        // none, so both endings are accepted.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNo = int(i + 1);
        const QStringList fields = line.split(QLatin1Char('\t'));
        // A TAB inside a field shows up here as a seventh field.
        if (fields.size() != kFields)
            return {std::nullopt, QStringLiteral("Zeile %1 hat %2 statt 6 Felder (Passnummer, Vorname, Nachname, "
                                                 "Rufname, Team, Liga).")
                                      .arg(lineNo)
                                      .arg(fields.size())};
        for (int f = 0; f < kFields; ++f) {
            // Lengths are counted on the raw field, blanks included, so any field accepted here is
            // one that membersFileBytes would write unchanged.
            if (fields[f].size() > kMemberFieldMaxChars)
                return {std::nullopt, QStringLiteral("Zeile %1: das Feld %2 ist mit %3 Zeichen zu lang (höchstens %4).")
                                          .arg(lineNo)
                                          .arg(fieldName(f))
                                          .arg(fields[f].size())
                                          .arg(kMemberFieldMaxChars)};
            // What can remain is a control other than the splitting LF and TAB and the chopped
            // final CR, for instance a CR in the middle of a line.
            for (QChar ch : fields[f]) {
                if (isControl(ch))
                    return {std::nullopt, QStringLiteral("Zeile %1: das Feld %2 enthält ein Steuerzeichen (%3).")
                                              .arg(lineNo)
                                              .arg(fieldName(f), visibleControls(QString(ch)))};
            }
        }
        const NewMember m{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]};
        // A pass number of blanks only counts as missing; the member keeps the field as read,
        // blanks included.
        if (m.passNumber.trimmed().isEmpty())
            return {std::nullopt, QStringLiteral("Zeile %1: die Passnummer fehlt.").arg(lineNo)};
        // One of the two names is enough.
        if (m.firstName.trimmed().isEmpty() && m.lastName.trimmed().isEmpty())
            return {std::nullopt, QStringLiteral("Zeile %1: das Mitglied mit der Passnummer %2 hat keinen Namen.")
                                      .arg(lineNo)
                                      .arg(m.passNumber)};
        // Duplicates are compared trimmed, so "123" and " 123" clash although each is stored as
        // read.
        if (passNumbers.contains(m.passNumber.trimmed()))
            return {std::nullopt, QStringLiteral("Zeile %1: die Passnummer %2 steht schon in einer früheren Zeile.")
                                      .arg(lineNo)
                                      .arg(m.passNumber.trimmed())};
        passNumbers.insert(m.passNumber.trimmed());
        members.push_back(m);
    }
    return {std::move(members), QString()};
}

QString membersFileName(const Spielbogen& sheet)
{
    return resultFileName(sheet, QStringLiteral("_Mitglieder.txt"));
}

// Case is ignored, so "x_MITGLIEDER.TXT" counts as well.
bool isMembersFileName(const QString& fileName)
{
    return fileName.endsWith(QStringLiteral("_Mitglieder.txt"), Qt::CaseInsensitive);
}

}  // namespace klw
