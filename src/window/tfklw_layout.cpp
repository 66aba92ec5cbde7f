// Where every control of the main window stands on the 1022 x 736 design canvas. The bands
// stand close, so that the whole sheet fits a small laptop's screen at 80 %.

#include <QFont>
#include <QLabel>
#include <QTableView>
#include <functional>

#include "sheet/tables.h"
#include "window/accessible_names.h"
#include "window/snapshot_list.h"
#include "window/tfklw.h"

namespace klw {

namespace {

// Fields and buttons in a row are 21 high, and the player rows step by 21 or 22 (100, 122, 144,
// 165, …), so neighbouring rows touch or leave one pixel between them.
constexpr int kRowHeight = 21;
constexpr int kLeft = 10;  // left half of the sheet
// The x of the right half; the header's guest team field and its "?" button are placed from it
// too, at kRight + 28 and kRight + 230.
constexpr int kRight = 540;  // right half

constexpr int kHeaderTop = 55;  // the fields; their captions above
// Indexed by a player row's number minus one, so numbers must run from 1 to 6; the column captions
// stand 17 above the first row, at 83.
constexpr int kPlayerRowTops[6] = {100, 122, 144, 165, 187, 209};
constexpr int kDoublesTop = 236;
// The first index is (round - 1) / 2, so rounds 1 and 2 take the first line and rounds 3 and 4 the
// second. For example, round 3, slot 2 gives kGameTops[1][1] = 412 in the left half, because 3 is
// odd.
constexpr int kGameTops[2][4] = {{278, 301, 324, 347}, {389, 412, 435, 458}};
// Each round caption stands 17 above its first game row: 261 above 278 and 372 above 389.
constexpr int kRoundCaptionTops[2] = {261, 372};
constexpr int kFooterTop = 482;
constexpr int kButtonsTop = 610;

// Columns of a game row and of the doubles row, from the left edge of its half.
constexpr int kSetsX = 370, kPointsX = 424, kCellWidth = 22;

// A picture that reacts to a click, like the small icon that opens the backup panel.
class ClickablePicture : public QLabel {
public:
    // Empty unless set; buildSheet sets it for the backup icon, so a click there runs
    // openBackupPanel, the same as Ctrl+B.
    std::function<void()> clicked;
    using QLabel::QLabel;

protected:
    // The base class handles the release first, then the callback runs; nothing checks that the
    // release lies inside the picture.
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QLabel::mouseReleaseEvent(e);
        if (clicked)
            clicked();
    }
};

// Takes the font by value and returns a bold copy, so the caller's font is left as it was.
QFont boldFont(QFont f)
{
    f.setBold(true);
    return f;
}

}  // namespace

void TFKLW::buildSheet(QWidget* canvas)
{
    // The canvas font applies to every child that gets no font of its own; the totals below start
    // from it too.
    QFont base(QStringLiteral("Liberation Sans"));
    base.setPointSize(8);
    canvas->setFont(base);

    // Title band
    addField("l_version", QRect(kLeft, 4, 150, 16));
    // The title and the logo are made here rather than through addField. Only the logo is entered
    // in widgets_, so that it can be looked up as "Image3".
    auto* title = new QLabel(QStringLiteral("SPIELBERICHTSBOGEN"), canvas);
    title->setObjectName(QStringLiteral("l_titel"));
    QFont titleFont(QStringLiteral("URW Bookman"));
    titleFont.setPointSize(22);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    title->setGeometry(260, 2, 500, 36);
    auto* logo = new QLabel(canvas);
    logo->setObjectName(QStringLiteral("Image3"));
    logo->setPixmap(QPixmap(QStringLiteral(":/pictures/logo.jpg")));
    logo->setScaledContents(true);
    logo->setGeometry(912, 2, 100, 55);
    logo->setAccessibleName(klw::accessibleName("Image3"));
    widgets_.insert("Image3", logo);

    // Header
    constexpr int captionTop = kHeaderTop - 15;
    // captionTop is 55 - 15 = 40, so every header caption stands 15 pixels above its field.
    addCaption(QStringLiteral("Spieltag"), 10, captionTop);
    addField("f_spieltag", QRect(10, kHeaderTop, 55, kRowHeight));
    addCaption(QStringLiteral("Datum"), 75, captionTop);
    addField("f_datum", QRect(75, kHeaderTop, 80, kRowHeight));
    addCaption(QStringLiteral("Liga"), 165, captionTop);
    addField("f_liga", QRect(165, kHeaderTop, 120, kRowHeight));
    addCaption(QStringLiteral("Heimmannschaft"), 295, captionTop);
    addField("f_Heimteam", QRect(295, kHeaderTop, 200, kRowHeight));
    // The "?" button starts at 497, two pixels right of the home team field, which ends at 295 +
    // 200 = 495.
    addButton("bts_hteam", QRect(497, kHeaderTop, 21, kRowHeight), QStringLiteral("?"));
    addCaption(QStringLiteral("Gastmannschaft"), kRight + 28, captionTop);
    addField("f_gastteam", QRect(kRight + 28, kHeaderTop, 200, kRowHeight));
    addButton("bts_gteam", QRect(kRight + 230, kHeaderTop, 21, kRowHeight), QStringLiteral("?"));

    // Player rows
    for (int half = 0; half < 2; ++half) {
        // The captions are written once per half, at the same offsets the player fields use below:
        // x + 30, + 94, + 268 and + 400.
        const int x = half == 0 ? kLeft : kRight;
        const int y = kPlayerRowTops[0] - 17;
        addCaption(half == 0 ? QStringLiteral("Heim:") : QStringLiteral("Gast:"), x, y);
        addCaption(QStringLiteral("PassNr.:"), x + 30, y);
        addCaption(QStringLiteral("Spielername"), x + 94, y);
        addCaption(QStringLiteral("Rufname"), x + 268, y);
        addCaption(QStringLiteral("Punkte"), x + 400, y);
    }
    for (const PlayerRow& z : kPlayerRows) {
        const int x = z.home ? kLeft : kRight;
        const int y = kPlayerRowTops[z.number - 1];
        // The position button is 26 wide, and the pass number field starts four pixels after it,
        // at x + 30.
        addButton(z.button, QRect(x, y, 26, kRowHeight), QString::fromLatin1(z.position));
        addField(z.passNr, QRect(x + 30, y, 60, kRowHeight));
        addField(z.name, QRect(x + 94, y, 170, kRowHeight));
        addField(z.nickname, QRect(x + 268, y, 128, kRowHeight));
        addField(z.points, QRect(x + 400, y, 30, kRowHeight));
    }
    // Stands right of the home points column, which ends at 10 + 430 = 440. It is 44 high, from
    // 144 - 12 = 132 to 176, so it spans the third and fourth player rows.
    addButton("bt_namenuebernehmen2", QRect(462, kPlayerRowTops[2] - 12, 58, 44), QString(),
              QStringLiteral("Rufnamen (wenn vorhanden) in die Runden übernehmen"),
              QStringLiteral(":/pictures/uebernehmen.jpg"));

    // Doubles row
    for (const Game& s : kDoubles) {
        const int x = s.slot == 1 ? kLeft : kRight;
        // The doubles in slot 1 stand in the left half; its label sits 3 lower than the row and is
        // 16 high.
        addField(s.slot == 1 ? FieldId("Label11") : FieldId("Label24"), QRect(x, kDoublesTop + 3, 58, 16));
        addField(s.homeChoice, QRect(x + 60, kDoublesTop, 150, kRowHeight));
        addField(s.guestChoice, QRect(x + 214, kDoublesTop, 150, kRowHeight));
        // The set cells sit at x + 370 and x + 394, the point cells at x + 424 and x + 448; at 22
        // wide each, this leaves 2 pixels between neighbours.
        addField(s.homeSets, QRect(x + kSetsX, kDoublesTop, kCellWidth, kRowHeight));
        addField(s.guestSets, QRect(x + kSetsX + 24, kDoublesTop, kCellWidth, kRowHeight));
        addField(s.homePoint, QRect(x + kPointsX, kDoublesTop, kCellWidth, kRowHeight));
        addField(s.guestPoint, QRect(x + kPointsX + 24, kDoublesTop, kCellWidth, kRowHeight));
    }

    // The four rounds: 1 and 2 side by side, 3 and 4 below them.
    for (int round = 1; round <= 4; ++round) {
        // Odd rounds go to the left half and even rounds to the right.
        const int x = round % 2 == 1 ? kLeft : kRight;
        const int y = kRoundCaptionTops[(round - 1) / 2];
        addCaption(QStringLiteral("Runde %1:").arg(round), x, y, nullptr, true);
        addCaption(QStringLiteral("Sätze:"), x + kSetsX, y);
        addCaption(QStringLiteral("Spiele:"), x + kPointsX, y);
    }
    for (const Game& s : kSingles) {
        const int x = s.round % 2 == 1 ? kLeft : kRight;
        const int y = kGameTops[(s.round - 1) / 2][s.slot - 1];
        // The two player choices are 50 wide each. The game's line runs from x + 106 to x + 364,
        // just short of the set cells at x + 370. Every single game needs a line, since it is
        // dereferenced.
        addField(s.homeChoice, QRect(x, y, 50, kRowHeight));
        addField(s.guestChoice, QRect(x + 52, y, 50, kRowHeight));
        addField(*s.line, QRect(x + 106, y, 258, kRowHeight));
        addField(s.homeSets, QRect(x + kSetsX, y, kCellWidth, kRowHeight));
        addField(s.guestSets, QRect(x + kSetsX + 24, y, kCellWidth, kRowHeight));
        addField(s.homePoint, QRect(x + kPointsX, y, kCellWidth, kRowHeight));
        addField(s.guestPoint, QRect(x + kPointsX + 24, y, kCellWidth, kRowHeight));
    }

    // Footer: remark and official on the left; print option, totals, result, place on the right.
    addCaption(QStringLiteral("Bemerkung: z.B. Spielerwechsel, nicht eingetragene Spieler, Protest, "
                              "Besonderheiten usw."),
               kLeft, kFooterTop + 4);
    // At 470 wide, the remark ends at 480, left of the right half at 540.
    addField("m_bemerkung", QRect(kLeft, kFooterTop + 20, 470, 75));
    addCaption(QStringLiteral("Ligasachbearbeiter:"), kLeft, kFooterTop + 104);
    addField("l_ligabearbeiter", QRect(kLeft + 105, kFooterTop + 101, 365, kRowHeight));

    addCaption(QStringLiteral("Spielername auf"), kRight, kFooterTop + 8);
    addCaption(QStringLiteral("Spielberichtsbogen"), kRight, kFooterTop + 22);
    addCaption(QStringLiteral("andrucken?"), kRight, kFooterTop + 36);
    // The print option stands to the right of its three-line caption, whose lines are at 8, 22 and
    // 36 below the footer top.
    addField("rg_druck1", QRect(kRight + 100, kFooterTop + 2, 70, 50));
    addField("cb_maildatei", QRect(kRight, kFooterTop + 70, 150, 20));

    addCaption(QStringLiteral("Endstand:"), 735, kFooterTop + 10, nullptr, true);
    addField("Edit50", QRect(800, kFooterTop + 6, 26, kRowHeight));
    addField("Edit85", QRect(828, kFooterTop + 6, 26, kRowHeight));
    // The x is chosen by id, 866 for Edit49 and 910 for Edit84. Each total shows bold 14-point
    // text derived from the base family, with the palette's Text role set to blue.
    for (FieldId total : std::array<FieldId, 2>{"Edit49", "Edit84"}) {
        QWidget* w = addField(total, QRect(total == "Edit49" ? 866 : 910, kFooterTop, 40, 32));
        QFont big = boldFont(base);
        big.setPointSize(14);
        w->setFont(big);
        QPalette p = w->palette();
        p.setColor(QPalette::Text, Qt::blue);
        w->setPalette(p);
    }
    addCaption(QStringLiteral("Ergebnis:"), 735, kFooterTop + 54, nullptr, true);
    addField("rg_ergebnis", QRect(800, kFooterTop + 44, 210, 30));
    addCaption(QStringLiteral("Ort, Datum"), 735, kFooterTop + 101);
    addField("f_ort", QRect(800, kFooterTop + 98, 210, kRowHeight));

    // Status line and buttons
    auto* icon = new ClickablePicture(canvas);
    // Entered in widgets_ as "Image2", the name that openBackupPanel runs the click handler of and
    // that addBackupPanelKeys gives its Ctrl+B tooltip.
    icon->setObjectName(QStringLiteral("Image2"));
    icon->setPixmap(QPixmap(QStringLiteral(":/pictures/sicherung.jpg")));
    icon->setScaledContents(true);
    icon->setGeometry(kLeft, kButtonsTop + 6, 25, 25);
    icon->clicked = [this] { openBackupPanel(); };
    icon->setAccessibleName(klw::accessibleName("Image2"));
    widgets_.insert("Image2", icon);
    addCaption(QStringLiteral("Pfad:"), 42, kButtonsTop + 10);
    addField("f_bde2", QRect(72, kButtonsTop + 6, 330, kRowHeight));
    addField("l_sicherung", QRect(410, kButtonsTop + 9, 280, 16));  // blue, see applyColours()

    struct ButtonDef {
        ControlId name;
        const char* caption;
        const char* hint;
        const char* picture;
    };
    // Each button is 50 wide and the next starts 52 further on. From 700 the sixth starts at 960
    // and ends at 1010, inside the 1022-wide canvas.
    const ButtonDef buttons[] = {
        {"bt_sicherung", "", "Sicherung erstellen", ":/pictures/speichern.jpg"},
        {"bt_farben", "", "Hintergrundfarbe einstellen", ":/pictures/farben.jpg"},
        {"bt_info", "", "Info", ":/pictures/info.jpg"},
        {"bt_pdf", "PDF", "als PDF (Acrobat) speichern", ":/pictures/pdf.jpg"},
        {"bt_druck", "", "Druckvorschau öffnen", ":/pictures/drucken.jpg"},
        {"bt_ende", "", "Programm beeenden", ":/pictures/ende.jpg"},
    };
    int x = 700;
    for (const ButtonDef& b : buttons) {
        // Captions and hints are read as UTF-8 because they hold umlauts; the resource paths are
        // plain ASCII.
        addButton(b.name, QRect(x, kButtonsTop, 50, 44), QString::fromUtf8(b.caption), QString::fromUtf8(b.hint),
                  QString::fromLatin1(b.picture));
        x += 52;
    }

    // Backup panel, hidden until the small picture is clicked.
    QWidget* panel = addField("p_admin", QRect(344, 400, 500, 300));
    // The grid's geometry is relative to the panel, its parent. It is entered as "DBGrid1", so
    // openBackupPanel can give it the focus and Enter on it restores the chosen backup.
    auto* grid = new QTableView(panel);
    grid->setObjectName(QStringLiteral("DBGrid1"));
    grid->setGeometry(10, 16, 475, 193);
    bindSnapshotList(*grid, queries_.Q_LESEN);
    grid->setAccessibleName(klw::accessibleName("DBGrid1"));
    widgets_.insert("DBGrid1", grid);
    // Passing the panel as parent places these captions in its coordinates rather than the
    // canvas's.
    addCaption(QStringLiteral("Intervall zu automatischen Speichern:"), 64, 234, panel, true);
    addField("f_intervall", QRect(296, 226, 25, kRowHeight), panel);
    addCaption(QStringLiteral("in Minuten"), 336, 234, panel, true);
    // Enter in the list runs this same button's handler, through restoresFromList.
    addButton("bt_laden", QRect(10, 260, 170, 25), QStringLiteral("&Sicherung wiederherstellen"), {}, {}, panel);
    // Ctrl+Shift+D reaches this button's handler even while the panel is closed.
    addButton("bt_saisondaten", QRect(185, 260, 150, 25), QStringLiteral("Saison&daten einlesen …"),
              QStringLiteral("Saisondaten der Staffelleitung einlesen"), {}, panel);
    addButton("bt_schliessen3", QRect(340, 260, 145, 25), QStringLiteral("&speichern / ende"), {}, {}, panel);
}

}  // namespace klw
