#include "output/qr_klw.h"

#include <QPainter>

#include "output/qr_layout.h"
#include "output/qr_record.h"
#include "sheet/chosen_row.h"
#include "sheet/spielbogen.h"
#include "sheet/tables.h"

// The pictures live in the static core library; this pulls them into the program.
static void initPictures()
{
    Q_INIT_RESOURCE(pictures);
}

namespace klw {

using reportengine::Band;

namespace {

// The band's printables by the names of the fill's list.
reportengine::Label& label(Band& band, ReportName name)
{
    return band.label(name.name());
}

QString verbunden(const Spielbogen& s, FieldId home, FieldId guest, const QString& zwischen)
{
    return s.text(home) + zwischen + s.text(guest);
}

// The position that plays a game for one side, by the rule the game line and the points
// follow: the choice's text when it is one of its items, else the scheduled position.
QString spielendePosition(const Spielbogen& s, const Game& spiel, bool home)
{
    const PlayerRow* zeile = chosenRow(s, spiel, home);
    return QString::fromLatin1(zeile ? zeile->position : home ? spiel.homePosition : spiel.guestPosition);
}

// The nickname of the player the choice names; empty for a text that names none.
QString rufnameZu(const Spielbogen& s, const Game& spiel, bool home)
{
    const PlayerRow* zeile = chosenRow(s, spiel, home);
    return zeile ? s.text(zeile->nickname) : QString();
}

}  // namespace

ReportForm::ReportForm(const Spielbogen& sheet, const FormDifferences& form) : sheet_(sheet)
{
    initPictures();
    buildForm(*this, form);
    titleBand().beforePrint = [this](Band& band) { QRBand1BeforePrint(band); };
}

void ReportForm::QRBand1BeforePrint(Band& band)
{
    fillHeader(band);
    fillPlayers(band);
    label(band, "l_sachbeabeiter").caption = sheet_.text("l_ligabearbeiter");
    fillRounds(band);
    reportengine::Memo& memo = band.memo(ReportName("QRMemo1").name());
    memo.lines.clear();
    memo.lines << sheet_.text("m_bemerkung");
    fillResult(band);
    label(band, "l_ort").caption = sheet_.text("f_ort");
}

void ReportForm::fillHeader(Band& band) const
{
    label(band, "l_sptag").caption = sheet_.text("f_spieltag") + QLatin1Char('.');
    label(band, "l_datum").caption = sheet_.text("f_datum");
    label(band, "l_liga").caption = sheet_.text("f_liga");
    label(band, "l_hteam").caption = sheet_.text("f_Heimteam");
    label(band, "l_gteam").caption = sheet_.text("f_gastteam");
}

void ReportForm::fillPlayers(Band& band) const
{
    for (const PlayerRow& z : kPlayerRows) {
        label(band, passLabel(z.home, z.number)).caption =
            QString::fromLatin1(z.position) + QStringLiteral(": ") + sheet_.text(z.passNr);
        label(band, nameLabel(z.home, z.number)).caption = sheet_.text(z.name);
        label(band, pointsLabel(z.home, z.number)).caption = sheet_.text(z.points);
    }
}

void ReportForm::fillRounds(Band& band) const
{
    const QString trenner = QStringLiteral(" : ");
    const bool rufnamen = sheet_.itemIndex("rg_druck1") == 0;  // "ja"
    for (const Game& spiel : kSingles) {
        const int k = spiel.nr;
        label(band, pairingLabel(k)).caption =
            spielendePosition(sheet_, spiel, true) + trenner + spielendePosition(sheet_, spiel, false);

        for (bool home : {true, false}) {
            reportengine::Label& ruf = label(band, nicknameLabel(k, home));
            ruf.enabled = rufnamen;
            ruf.caption = rufnamen ? rufnameZu(sheet_, spiel, home) : QString();
        }
        label(band, setsLabel(k)).caption = verbunden(sheet_, spiel.homeSets, spiel.guestSets, trenner);
        label(band, gamePointsLabel(k)).caption = verbunden(sheet_, spiel.homePoint, spiel.guestPoint, trenner);
    }
}

void ReportForm::fillResult(Band& band) const
{
    // The chosen result stands out in bold 12 pt beside the others in 10 pt; with none
    // chosen all three keep the design's regular 12 pt.
    const int gewaehlt = sheet_.itemIndex("rg_ergebnis");
    const std::array<ReportName, 3> labels{"l_erg1", "l_erg2", "l_erg3"};
    for (int i = 0; i < 3; ++i) {
        reportengine::Label& erg = label(band, labels[size_t(i)]);
        QFont f = erg.font.value_or(defaultFont);
        f.setBold(i == gewaehlt);
        f.setPointSizeF(gewaehlt < 0 || i == gewaehlt ? 12 : 10);
        erg.font = f;
    }
    label(band, "l_erg5").caption = verbunden(sheet_, "Edit50", "Edit85", QStringLiteral(" : "));
    label(band, "l_erg4").caption = verbunden(sheet_, "Edit49", "Edit84", QStringLiteral(" : "));
}

TQRKLW::TQRKLW(const Spielbogen& sheet) : ReportForm(sheet, kFormWithoutDoubles) {}

void TQRKLW::QRBand1BeforePrint(Band& band)
{
    ReportForm::QRBand1BeforePrint(band);
    fillQrCode(band.image(ReportName("QRImage2").name()));
}

void TQRKLW::fillQrCode(reportengine::Image& image) const
{
    image.drawPicture = [record = compactRecord(sheet())](QPainter& painter, const QRectF& box) {
        drawQrCode(painter, box, record);
    };
}

TQRKLW2::TQRKLW2(const Spielbogen& sheet) : ReportForm(sheet, kFormWithDoubles) {}

void TQRKLW2::QRBand1BeforePrint(Band& band)
{
    ReportForm::QRBand1BeforePrint(band);
    // The doubles join home and guest with " - " where the singles use " : ".
    const QString trenner = QStringLiteral(" - ");
    for (const Game& doppel : kDoubles) {
        const int d = doppel.slot;
        label(band, doublesLabel("l_hdoppel", d)).caption = sheet().text(doppel.homeChoice);
        label(band, doublesLabel("l_gdoppel", d)).caption = sheet().text(doppel.guestChoice);
        label(band, doublesLabel("l_doppelsaetze", d)).caption =
            verbunden(sheet(), doppel.homeSets, doppel.guestSets, trenner);
        label(band, doublesLabel("l_doppelspiele", d)).caption =
            verbunden(sheet(), doppel.homePoint, doppel.guestPoint, trenner);
    }
}

}  // namespace klw
