#pragma once
// The result file of a match, written before the report when "Maildatei erstellen" is
// checked, and the offer to mail the result to the league official.

#include <QString>
#include <vector>

#include "output/member_list.h"

namespace klw {

struct Context;
struct MailDraft;

// Writes <program folder>/MEKO/<league>_SPT<match day>_<home team>.txt, and beside it the
// members file when the sheet holds members created here, and offers the mail. Does nothing when league, match day or a
// team is blank. A file that cannot be written throws, which ends the print; no partial file is left behind.
// `reportPdf`: the report just saved as a PDF file. The mail then carries it and the
// result file (and the members file), in this order, so that its "Als Anhang ..." holds; without it the user
// chooses the attachments in the mail window.
void TxtDateiErstellen(Context& c, const QString& reportPdf = {});
// The result file alone, without the mail offer: its path, empty when nothing was
// written (a blank header, an old file that could not be removed).
QString writeResultFile(Context& c);

// The members on the sheet that were created at this laptop (noted in NEUMITGLIED), each
// once, with first and last name from the row's name, its nickname, team and the league.
// Failures reach the caller.
std::vector<NewMember> newMembersOnSheet(Context& c);
// Writes <program folder>/MEKO/<result file's name>_Mitglieder.txt beside the result file
// when the sheet holds such members, and returns its path; without them it writes none
// (and removes one an earlier print of the match left) and returns nothing. A file that
// cannot be written throws.
QString writeMembersFile(Context& c);

// The mail window's pre-fill: subject, and the official's address and greeting when the
// current league record names an official that is found.
MailDraft mailDraftOf(Context& c);

}  // namespace klw
