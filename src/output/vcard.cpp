
#include "output/vcard.h"

#include <QFile>
#include <QStringDecoder>
#include <cctype>
#include <optional>

#include "base/text.h"
#include "output/charset.h"

namespace klw {

namespace {

// Where the header of a line ends: at its first colon that is not inside double quotes (4.0
// allows quoted parameter values holding ':' and ';'); -1 when there is none.
qsizetype kopfEnde(const QByteArray& zeile)
{
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        if (zeile[i] == '"')
            inAnfuehrung = !inAnfuehrung;
        else if (zeile[i] == ':' && !inAnfuehrung)
            return i;
    }
    return -1;
}

// A logical line while its folded lines are joined. The search for the header's end goes on
// where it stopped, and the header is read once it is found: every byte is looked at once,
// however many lines are folded into a line whose header never ends.
class LogischeZeile {
public:
    explicit LogischeZeile(const QByteArray& erste) : text_(erste) {}

    void anfuegen(QByteArrayView folge) { text_ += folge; }
    void weicherUmbruch() { text_.chop(1); }  // the '=' that ends a quoted-printable line
    QByteArray text() && { return std::move(text_); }

    // Ends in '=' with a quoted-printable value: a soft line break, the next line goes on.
    bool gehtWeiter() { return text_.endsWith('=') && quotedPrintable(); }

private:
    bool quotedPrintable()
    {
        for (; kopfEnde_ < 0 && gesucht_ < text_.size(); ++gesucht_) {
            const char c = text_[gesucht_];
            if (c == '"')
                inAnfuehrung_ = !inAnfuehrung_;
            else if (c == ':' && !inAnfuehrung_)
                kopfEnde_ = gesucht_;
        }
        if (kopfEnde_ < 0)
            return false;
        if (!qp_)
            qp_ = kopfEnde_ > 0 && text_.left(kopfEnde_).toUpper().contains("QUOTED-PRINTABLE");
        return *qp_;
    }

    QByteArray text_;
    qsizetype gesucht_ = 0;  // the header's end was looked for up to here
    bool inAnfuehrung_ = false;
    qsizetype kopfEnde_ = -1;
    std::optional<bool> qp_;
};

// Joins folded lines on the bytes: a line that starts with a blank or a TAB continues the
// one before (without that blank), and a quoted-printable value that ends in '=' (a soft
// line break) goes on with the next line as it stands.
QList<QByteArray> logischeZeilen(QByteArray contents)
{
    if (contents.startsWith("\xEF\xBB\xBF"))
        contents.remove(0, 3);
    QList<QByteArray> zeilen;
    std::optional<LogischeZeile> offen;
    bool weich = false;
    for (const QByteArray& zeile : withLineFeeds(contents).split('\n')) {
        if (weich) {
            offen->weicherUmbruch();
            offen->anfuegen(zeile);
        } else if (offen && (zeile.startsWith(' ') || zeile.startsWith('\t'))) {
            offen->anfuegen(QByteArrayView(zeile).sliced(1));
        } else {
            if (offen)
                zeilen << std::move(*offen).text();
            offen.emplace(zeile);
        }
        weich = offen->gehtWeiter();
    }
    if (offen)
        zeilen << std::move(*offen).text();
    return zeilen;
}

// Splits at `trenner` outside double quotes and not escaped by a backslash.
QList<QByteArray> teilen(const QByteArray& text, char trenner)
{
    QList<QByteArray> teile{QByteArray()};
    bool inAnfuehrung = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size()) {
            teile.last() += c;
            teile.last() += text[++i];
            continue;
        }
        if (c == '"')
            inAnfuehrung = !inAnfuehrung;
        if (c == trenner && !inAnfuehrung)
            teile << QByteArray();
        else
            teile.last() += c;
    }
    return teile;
}

int hexWert(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// "=XX" is the byte XX; an '=' that does not start one stays as it is.
QByteArray quotedPrintableDecodiert(const QByteArray& wert)
{
    QByteArray r;
    r.reserve(wert.size());
    for (qsizetype i = 0; i < wert.size(); ++i) {
        const int hoch = wert[i] == '=' && i + 2 < wert.size() ? hexWert(wert[i + 1]) : -1;
        const int tief = hoch < 0 ? -1 : hexWert(wert[i + 2]);
        if (tief >= 0) {
            r += char(hoch * 16 + tief);
            i += 2;
        } else {
            r += wert[i];
        }
    }
    return r;
}

// The value's text in its CHARSET. Without one the text is UTF-8 (3.0 and 4.0); bytes that
// are not UTF-8 come from an old Windows export and are Windows-1252.
std::optional<QString> alsText(const QByteArray& bytes, const QByteArray& zeichensatz)
{
    if (!zeichensatz.isEmpty() && zeichensatz.compare("UTF-8", Qt::CaseInsensitive) != 0)
        return decodeCharset(bytes, zeichensatz);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeCharset(bytes, "WINDOWS-1252");
}

QString entschluesselt(const QByteArray& wert, const QByteArray& zeichensatz, bool& lesbar)
{
    const std::optional<QString> text = alsText(wert, zeichensatz);
    lesbar = text.has_value();
    if (!text)
        return {};
    QString r;
    r.reserve(text->size());
    for (qsizetype i = 0; i < text->size(); ++i) {
        const QChar c = text->at(i);
        if (c == QLatin1Char('\\') && i + 1 < text->size()) {
            const QChar n = text->at(++i);
            r += (n == QLatin1Char('n') || n == QLatin1Char('N')) ? QChar(QLatin1Char('\n')) : n;
        } else {
            r += c;
        }
    }
    return r;
}

struct Eigenschaft {
    QByteArray name;  // upper case, without group
    QByteArray wert;  // transfer encoding removed, still escaped
    QByteArray zeichensatz;
    bool bevorzugt = false;  // TYPE=PREF (2.1, 3.0) or PREF=n (4.0)
};

bool gueltigerName(const QByteArray& name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-'))
            return false;
    }
    return true;
}

std::optional<Eigenschaft> eigenschaft(const QByteArray& zeile)
{
    const qsizetype ende = kopfEnde(zeile);
    if (ende <= 0)
        return std::nullopt;
    const QList<QByteArray> kopf = teilen(zeile.left(ende), ';');
    Eigenschaft e;
    e.name = kopf.first().trimmed().toUpper();
    e.name = e.name.mid(e.name.lastIndexOf('.') + 1);  // "item1.EMAIL" is an EMAIL
    if (!gueltigerName(e.name))
        return std::nullopt;
    bool qp = false;
    for (qsizetype i = 1; i < kopf.size(); ++i) {
        const QByteArray parameter = kopf[i].trimmed().toUpper();
        const qsizetype gleich = parameter.indexOf('=');
        const QByteArray schluessel = gleich < 0 ? QByteArray() : parameter.left(gleich);
        QByteArray wert = gleich < 0 ? parameter : parameter.mid(gleich + 1);
        wert.replace('"', QByteArray());
        if (schluessel == "CHARSET")
            e.zeichensatz = wert;
        else if (schluessel == "PREF")
            e.bevorzugt = true;
        else if ((schluessel.isEmpty() || schluessel == "ENCODING") && wert == "QUOTED-PRINTABLE")
            qp = true;
        else if ((schluessel.isEmpty() || schluessel == "TYPE") && wert.split(',').contains("PREF"))
            e.bevorzugt = true;
    }
    e.wert = zeile.mid(ende + 1);
    if (qp)
        e.wert = quotedPrintableDecodiert(e.wert);
    return e;
}

// N is family;given;additional;prefixes;suffixes; the name reads prefixes to suffixes.
QString nameAusN(const Eigenschaft& e, bool& lesbar)
{
    const QList<QByteArray> teile = teilen(e.wert, ';');
    QStringList name;
    for (const int i : {3, 1, 2, 0, 4}) {
        if (i < teile.size()) {
            const QString teil = entschluesselt(teile[i], e.zeichensatz, lesbar).trimmed();
            if (!lesbar)
                return {};
            if (!teil.isEmpty())
                name << teil;
        }
    }
    return name.join(QLatin1Char(' '));
}

struct Karte {
    VCard karte;
    QString nameAusN;
    qsizetype bevorzugt = -1;  // index of the preferred address

    VCard fertig() const
    {
        VCard k = karte;
        if (k.name.isEmpty())
            k.name = nameAusN;
        if (bevorzugt > 0)
            k.addresses.move(bevorzugt, 0);
        return k;
    }
};

}  // namespace

QList<VCard> readVCards(const QByteArray& contents)
{
    QList<VCard> karten;
    std::optional<Karte> karte;  // the card being read
    for (const QByteArray& zeile : logischeZeilen(contents)) {
        const std::optional<Eigenschaft> e = eigenschaft(zeile);
        if (!e)
            continue;  // a blank or unreadable line; the card goes on
        const bool vcard = e->wert.trimmed().compare("VCARD", Qt::CaseInsensitive) == 0;
        if (e->name == "BEGIN" && vcard) {
            karte = Karte{};  // a card that never ended is dropped; the new one starts clean
            continue;
        }
        if (!karte)
            continue;  // outside any card
        bool lesbar = true;
        if (e->name == "END" && vcard) {
            karten << karte->fertig();
            karte.reset();
        } else if (e->name == "FN") {
            const QString name = entschluesselt(e->wert, e->zeichensatz, lesbar);
            if (lesbar)
                karte->karte.name = name;
        } else if (e->name == "N") {
            const QString name = nameAusN(*e, lesbar);
            if (lesbar)
                karte->nameAusN = name;
        } else if (e->name == "EMAIL") {
            QString adresse = entschluesselt(e->wert, e->zeichensatz, lesbar);
            if (adresse.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
                adresse.remove(0, 7);
            if (lesbar) {
                if (e->bevorzugt && karte->bevorzugt < 0)
                    karte->bevorzugt = karte->karte.addresses.size();
                karte->karte.addresses << adresse;
            }
        }
    }
    return karten;
}

std::optional<QList<VCard>> readVCardFile(const QString& path)
{
    QFile datei(path);
    if (!datei.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readVCards(datei.readAll());
}

}  // namespace klw
