/*
 * Reads the sheet fields that identify a match, either into an SQL condition for its snapshots or
 * into a test that none of them is filled.
 */
#include "data/current_match.h"

#include "base/text.h"
#include "data/statement_format.h"
#include "sheet/spielbogen.h"

namespace klw {

QString currentMatchCondition(const Spielbogen& s)
{
    // Starts with " where" so that it can be appended to a select; the match day goes in unquoted,
    // as a number.
    return Format(u" where SAISONX = '%s' ", s.Saison) + Format(u"   and LIGAX = '%s' ", s.text("f_liga")) +
           Format(u"   and HTEAMX = '%s' ", s.text("f_Heimteam")) +
           Format(u"   and GTEAMX = '%s' ", s.text("f_gastteam")) +
           Format(u"   and SPIELTAGI = %d ", s.number("f_spieltag"));
}

bool matchHeaderEmpty(const Spielbogen& s)
{
    return isBlank(s.text("f_spieltag")) && isBlank(s.text("f_liga")) && isBlank(s.text("f_Heimteam")) &&
           isBlank(s.text("f_gastteam"));
}

}  // namespace klw
