#pragma once
// The members file: the members created at a laptop that play on a sheet, sent beside the
// result file so that the league office learns their names. One line per member, its
// fields joined by TAB: pass number, first name, last name, nickname, team, league; in
// Windows-1252, each line ended by CR LF, as the result file.

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace klw {

class Spielbogen;

struct NewMember {
    QString passNumber;
    QString firstName;
    QString lastName;
    QString nickname;
    QString team;
    QString league;
    bool operator==(const NewMember&) const = default;
};

// A field holds at most this many characters; a sheet's fields are far shorter.
inline constexpr int kMemberFieldMaxChars = 100;
// A sheet has twelve rows, so a file of one match names at most twelve members.
inline constexpr int kMembersPerFile = 12;

// The bytes of the file. A TAB, line break or other control character in a field becomes
// a blank, and a field is cut to kMemberFieldMaxChars, so that the file reads back.
QByteArray membersFileBytes(const std::vector<NewMember>& members);

struct MembersRead {
    std::optional<std::vector<NewMember>> members;
    QString refusal;  // German; why the file is no members file
};

// The bytes of a members file read back, strictly: refused with a German reason are a
// file that is empty, too large or holds null bytes, and a line with other than six
// fields, a field too long or with a control character, without pass number or without
// any name, a pass number twice, and more lines than a sheet has rows. A file saved again
// by an editor as UTF-8 is read as UTF-8; a last line without CR LF is taken.
MembersRead readMembersFile(QByteArrayView bytes);

// The name of the result file with "_Mitglieder" before ".txt".
QString membersFileName(const Spielbogen& sheet);
// Whether a file's name is that of a members file.
bool isMembersFileName(const QString& fileName);
// The largest members file that is read.
inline constexpr qsizetype kMembersFileMaxBytes = 64 * 1024;

}  // namespace klw
