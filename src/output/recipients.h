#pragma once
// The recipients of a mail, read from the text of a recipient field before anything is asked
// or built. An entry between the ';' is an address (it holds an '@') or a display name that
// the address book resolves. A recipient is taken only when it reads as addresses and
// no part of it holds a control character: a line break there would end the header line it
// stands in, and the submission program (sendmail -t) would read the rest as headers of its
// own, such as a Bcc to someone the user never sees.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace klw {

// A recipient that is no address; what() is the box text naming the entry.
class InvalidAddress : public std::runtime_error {
public:
    explicit InvalidAddress(const QString& entry);
};

struct Recipient {
    QString name;  // display name, empty for a bare address
    QString address;  // the bare address, local@domain
};

// The text with every control and line-break character shown as a visible sign: C0 codes
// and DEL as their Unicode pictures (a line feed as "␊"), the others as "<U+0085>".
QString visibleControls(const QString& text);

// The recipients of one field (entries separated by ';', blank entries left out). A display
// name is resolved with `addressOfName`, which throws when the book has no address for it.
// Throws InvalidAddress for the first entry that is no address.
QList<Recipient> readRecipients(const QString& field, const std::function<QString(const QString&)>& addressOfName);

// Whether the text holds a control or line-break character (C0, DEL, C1, U+2028, U+2029).
bool hasControlCharacter(const QString& text);

// The mailboxes of `text` (one or more, separated by ','), read strictly by the standard;
// nothing when it holds none, a group, a mailbox without a full address (local@domain) or a
// display name with a control character. Each platform has its own reader (GMime on Linux,
// a small strict one on Windows).
std::optional<QList<Recipient>> readMailboxes(const QString& text);

}  // namespace klw
