#pragma once
// The recipients of a mail, read from the text of a recipient field before anything is asked
// or built. An entry between the ';' is an address (it holds an '@') or a display name that
// the address book resolves. A recipient is taken only when GMime reads it as addresses and
// no part of it holds a control character: a line break there would end the header line it
// stands in, and the submission program (sendmail -t) would read the rest as headers of its
// own, such as a Bcc to someone the user never sees.

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <stdexcept>

namespace klw {

// A recipient that is no address; what() is the box text naming the entry.
class InvalidAddress : public std::runtime_error {
public:
    explicit InvalidAddress(const QString& eintrag);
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

// Checks a built message the way the submission program reads it: every header line is one
// the program writes, and To, Cc and Bcc hold exactly the intended recipients (by address).
// Throws when anything else would go out.
void checkEnvelope(const QByteArray& message, const QList<Recipient>& to, const QList<Recipient>& cc);

}  // namespace klw
