// Reading mail addresses on Windows, where no mail library is at hand: a strict reader of
// the forms a recipient field holds, after RFC 5322 (mailboxes only: no groups, no comments,
// no folded lines) with RFC 6532's letters beyond ASCII:
//
//   list         = mailbox *(" "* "," " "* mailbox)
//   mailbox      = address / [display-name " "*] "<" address ">"
//   display-name = word *(" "+ word)      word = atom (dots allowed) / quoted-string
//   address      = (dot-atom / quoted-string) "@" label *("." label)
//   label        = letters and digits, inner hyphens, at most 63
//
// A display name must not look like another address: it holds no '<' or '>', no '@' unless
// it is the mailbox's own address, and no encoded word ("=?"), which a receiving program
// would decode into whatever it hides.

#include <QList>
#include <optional>

#include "output/recipients.h"

namespace klw {

namespace {

bool isAsciiLetterOrDigit(char32_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A character beyond ASCII that is printed as itself: no blank, no control, no invisible
// format sign (such as a change of writing direction).
bool isVisibleNonAscii(char32_t c)
{
    if (c < 0x80)
        return false;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return false;
    default:
        return true;
    }
}

bool isAtext(char32_t c)
{
    return isAsciiLetterOrDigit(c) || (c < 0x80 && QByteArrayView("!#$%&'*+-/=?^_`{|}~").contains(char(c))) ||
           isVisibleNonAscii(c);
}

bool isQtext(char32_t c)
{
    return (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') || isVisibleNonAscii(c);
}

class Reader {
public:
    explicit Reader(const QString& text) : z_(text.toUcs4()) {}

    std::optional<QList<Recipient>> mailboxList()
    {
        QList<Recipient> r;
        do {
            blanks();
            const std::optional<Recipient> m = mailbox();
            if (!m)
                return std::nullopt;
            r << *m;
            blanks();
        } while (take(','));
        if (!atEnd())
            return std::nullopt;
        return r;
    }

private:
    QList<uint> z_;
    qsizetype i_ = 0;

    bool atEnd() const { return i_ >= z_.size(); }
    char32_t next() const { return atEnd() ? 0 : z_[i_]; }
    bool take(char32_t c)
    {
        if (atEnd() || z_[i_] != c)
            return false;
        ++i_;
        return true;
    }
    void blanks()
    {
        while (take(' ')) {}
    }
    QString text(qsizetype from) const
    {
        return QString::fromUcs4(reinterpret_cast<const char32_t*>(z_.constData() + from), i_ - from);
    }

    // A run of atext (and dots, in a display name); empty when there is none.
    QString atom(bool dots)
    {
        const qsizetype from = i_;
        while (!atEnd() && (isAtext(next()) || (dots && next() == '.')))
            ++i_;
        return text(from);
    }

    // A quoted string: its content with the escapes undone, and as written.
    std::optional<QString> quoted(QString* written = nullptr)
    {
        const qsizetype from = i_;
        if (!take('"'))
            return std::nullopt;
        QString content;
        for (;;) {
            if (atEnd())
                return std::nullopt;
            const char32_t c = z_[i_++];
            if (c == '"')
                break;
            if (c == '\\') {
                if (atEnd() || !(isQtext(next()) || next() == '"' || next() == '\\'))
                    return std::nullopt;
                content += QString::fromUcs4(reinterpret_cast<const char32_t*>(&z_[i_++]), 1);
            } else if (isQtext(c)) {
                content += QString::fromUcs4(&c, 1);
            } else {
                return std::nullopt;
            }
        }
        if (written)
            *written = text(from);
        return content;
    }

    std::optional<QString> localPart()
    {
        if (next() == '"') {
            QString written;
            if (!quoted(&written))
                return std::nullopt;
            return written;
        }
        const qsizetype from = i_;
        do {
            if (atom(false).isEmpty())
                return std::nullopt;
        } while (take('.'));
        return text(from);
    }

    std::optional<QString> domain()
    {
        const qsizetype from = i_;
        do {
            const qsizetype label = i_;
            while (!atEnd() && (isAsciiLetterOrDigit(next()) || next() == '-' ||
                                (next() >= 0x80 && (QChar::isLetterOrNumber(next()) || QChar::isMark(next())))))
                ++i_;
            const qsizetype length = i_ - label;
            if (length == 0 || length > 63 || z_[label] == '-' || z_[i_ - 1] == '-')
                return std::nullopt;
        } while (take('.'));
        return text(from);
    }

    std::optional<QString> bareAddress()
    {
        const std::optional<QString> local = localPart();
        if (!local || !take('@'))
            return std::nullopt;
        const std::optional<QString> dom = domain();
        if (!dom)
            return std::nullopt;
        return *local + QLatin1Char('@') + *dom;
    }

    std::optional<QString> displayName()
    {
        QStringList words;
        for (;;) {
            const qsizetype from = i_;
            blanks();
            if (next() == '"') {
                const std::optional<QString> w = quoted();
                if (!w)
                    return std::nullopt;
                words << *w;
            } else {
                const QString w = atom(true);
                if (w.isEmpty()) {
                    i_ = from;
                    break;
                }
                words << w;
            }
        }
        return words.join(QLatin1Char(' '));
    }

    std::optional<Recipient> mailbox()
    {
        const qsizetype from = i_;
        if (const std::optional<QString> bare = bareAddress())
            return Recipient{QString(), *bare};
        i_ = from;
        const std::optional<QString> name = displayName();
        if (!name)
            return std::nullopt;
        blanks();
        if (!take('<'))
            return std::nullopt;
        const std::optional<QString> address = bareAddress();
        if (!address || !take('>'))
            return std::nullopt;
        if (name->contains(QLatin1Char('<')) || name->contains(QLatin1Char('>')) ||
            name->contains(QStringLiteral("=?")) ||
            (name->contains(QLatin1Char('@')) && name->compare(*address, Qt::CaseInsensitive) != 0))
            return std::nullopt;
        return Recipient{*name, *address};
    }
};

}  // namespace

std::optional<QList<Recipient>> readMailboxes(const QString& text)
{
    if (hasControlCharacter(text))
        return std::nullopt;
    return Reader(text).mailboxList();
}

}  // namespace klw
