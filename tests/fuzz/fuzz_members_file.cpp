// Any bytes as a members file that reaches the league office: refused with a reason, or
// read into members that keep every promise of the reader and that the writer writes
// again as the same members.
#include <QByteArray>
#include <QSet>

#include "base/text.h"
#include "fuzz_check.h"
#include "output/member_list.h"
#include "output/result_record.h"

namespace {

QStringList fieldsOf(const klw::NewMember& m)
{
    return {m.passNumber, m.firstName, m.lastName, m.nickname, m.team, m.league};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const klw::MembersRead read = klw::readMembersFile(bytes);
    FUZZ_CHECK(read.members.has_value() == read.refusal.isEmpty(), read.refusal);
    if (!read.members)
        return 0;
    const std::vector<klw::NewMember>& members = *read.members;
    FUZZ_CHECK(!members.empty() && members.size() <= size_t(klw::kMembersPerFile), QString::number(members.size()));
    QSet<QString> passNumbers;
    bool inWindows1252 = true;
    for (const klw::NewMember& m : members) {
        FUZZ_CHECK(!m.passNumber.trimmed().isEmpty(), QStringLiteral("a member without pass number"));
        FUZZ_CHECK(!(m.firstName + m.lastName).trimmed().isEmpty(), m.passNumber);
        FUZZ_CHECK(!passNumbers.contains(m.passNumber.trimmed()), m.passNumber);
        passNumbers.insert(m.passNumber.trimmed());
        for (const QString& field : fieldsOf(m)) {
            FUZZ_CHECK(field.size() <= klw::kMemberFieldMaxChars, field);
            for (QChar ch : field)
                FUZZ_CHECK(ch.category() != QChar::Other_Control, field);
            inWindows1252 = inWindows1252 && klw::fromWindows1252(klw::toWindows1252(field)) == field;
        }
    }
    // Text that Windows-1252 cannot hold is written as '?', and Windows-1252 bytes that
    // happen to be UTF-8 are read as UTF-8 (as an editor's file is): only the rest comes
    // back as it went.
    const QByteArray written = klw::membersFileBytes(members);
    if (!inWindows1252 || klw::decodedRecordText(written) != klw::fromWindows1252(written))
        return 0;
    const klw::MembersRead again = klw::readMembersFile(written);
    FUZZ_CHECK(again.members, again.refusal);
    FUZZ_CHECK(*again.members == members, QString::fromLatin1(written));
    return 0;
}
