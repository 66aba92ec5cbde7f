// The printed report as a PDF, read back with poppler's tools: one A4 page, and the texts
// of the sheet standing inside the boxes of their printables (page position = band
// position + 10 mm margin).

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include "output/qr_klw.h"
#include "output/qr_layout.h"
#include "output/qrcode.h"
#include "support/fakes.h"
#include "support/filled_sheet.h"
#include "support/pdfwords.h"

using namespace klw;
using test::PdfWord;

namespace {

// Every expected box is given in band millimetres and is shifted by this offset before it is
// compared with the word boxes read from the PDF, which are in page millimetres; describe
// subtracts it again so that messages show band coordinates.
constexpr double kRand = 10.0;  // page margin, mm
// Used twice: aufSeite grows each box by it on every side, and the layout and line-order checks
// accept a difference of up to this much.
constexpr double kToleranz = 0.3;  // mm
// Turns a band box into the page box that words must fall in: shifted by the margin and grown by
// the tolerance on all sides. Example: (6.3, 58.2, 19.8, 4.5) becomes (16.0, 67.9, 20.4, 5.1).
QRectF aufSeite(const QRectF& bandMm)
{
    return bandMm.translated(kRand, kRand).adjusted(-kToleranz, -kToleranz, kToleranz, kToleranz);
}

// The league's form, printable by printable (band millimetres; kAuto: as wide as its caption,
// a line has no height or no width). The form with doubles differs as its table of
// differences says: rounds 1 and 2 lower by 3.97, rounds 3 and 4 by 2.65, the result row by
// 0.79, pairing labels 13.2 wide, the remark box elsewhere, the doubles row added, and the
// logo instead of the QR code.
enum Part { Common, Rounds12, Rounds34, Pairing12, Pairing34, Result, DoublesOnly };
// A width sentinel. The layout test skips the width comparison for it, and the caption test
// replaces the right edge with the room up to the neighbouring printable.
constexpr double kAuto = -1;
// A printable by name with its box on the form without doubles. A width of 0 marks a vertical line
// and a height of 0 a horizontal line, which the layout test uses to expect the shape's kind; part
// decides how spotOn moves the box on the doubles form.
struct Spot {
    const char* name;
    double x, y, w, h;
    Part part;
};
// Looked up by name, never by position, so the order of entries carries no meaning. DoublesOnly
// entries are expected only on TQRKLW2. QRMemo1 and QRImage2 are not listed here; the layout test
// adds them with boxes of their own.
const Spot kForm[] = {
    {"QRImage1", 3.2, 2.6, 23.8, 13.2, Common},
    {"QRLabel1", 31.8, 2.1, kAuto, 9.0, Common},
    {"QRLabel2", 44.5, 12.7, kAuto, 6.6, Common},
    {"QRShape42", 4.5, 20.4, 178.6, 26.5, Common},
    {"l_sptag", 25.4, 23.8, 6.6, 4.5, Common},
    {"l_sptag2", 33.9, 23.8, 19.8, 4.5, Common},
    {"l_datum2", 72.0, 23.8, 13.2, 4.5, Common},
    {"l_datum", 86.0, 23.8, 26.5, 4.5, Common},
    {"l_liga", 133.9, 23.8, 33.1, 4.5, Common},
    {"l_hteam", 6.3, 34.4, 52.9, 4.5, Common},
    {"l_gteam", 124.4, 34.4, 52.9, 4.5, Common},
    {"QRShape40", 6.3, 38.9, 52.9, 0.0, Common},
    {"QRShape41", 124.4, 38.9, 52.9, 0.0, Common},
    {"QRLabel6", 6.3, 39.7, 52.9, 4.5, Common},
    {"QRLabel7", 124.4, 39.7, 52.9, 4.5, Common},
    {"QRShape27", 4.5, 50.8, 88.9, 7.1, Common},
    {"QRShape26", 4.5, 57.7, 88.9, 5.3, Common},
    {"QRShape28", 4.5, 62.7, 88.9, 5.3, Common},
    {"QRShape29", 4.5, 68.0, 88.9, 5.3, Common},
    {"QRShape30", 4.5, 73.3, 88.9, 5.3, Common},
    {"QRShape32", 4.5, 78.6, 88.9, 5.3, Common},
    {"QRShape33", 4.5, 83.9, 88.9, 5.6, Common},
    {"QRShape31", 93.9, 50.8, 88.9, 7.1, Common},
    {"QRShape35", 93.9, 57.7, 88.9, 5.3, Common},
    {"QRShape34", 93.9, 62.7, 88.9, 5.3, Common},
    {"QRShape36", 93.9, 68.0, 88.9, 5.3, Common},
    {"QRShape37", 93.9, 73.3, 88.9, 5.3, Common},
    {"QRShape38", 93.9, 78.6, 88.9, 5.3, Common},
    {"QRShape39", 93.9, 83.9, 88.9, 5.6, Common},
    {"QRShape43", 26.5, 50.8, 0.0, 38.6, Common},
    {"QRShape44", 73.8, 50.8, 0.0, 38.6, Common},
    {"QRShape46", 117.2, 50.8, 0.0, 38.6, Common},
    {"QRShape45", 164.0, 50.8, 0.0, 38.6, Common},
    {"QRLabel3", 6.3, 52.9, 19.8, 4.5, Common},
    {"QRLabel10", 96.6, 52.9, 19.8, 4.5, Common},
    {"QRLabel5", 27.5, 52.9, 46.3, 4.5, Common},
    {"QRLabel9", 119.1, 52.9, 46.3, 4.5, Common},
    {"QRLabel4", 78.1, 52.9, 11.9, 4.5, Common},
    {"QRLabel8", 166.7, 52.9, 14.6, 4.5, Common},
    {"l_h1", 6.3, 58.2, 19.8, 4.5, Common},
    {"l_hname1", 27.5, 58.2, 46.3, 4.5, Common},
    {"l_hpkt1", 78.1, 58.2, 11.9, 4.5, Common},
    {"l_g1", 96.6, 58.2, 19.8, 4.5, Common},
    {"l_gname1", 119.1, 58.2, 46.3, 4.5, Common},
    {"l_gpkt1", 167.2, 58.2, 14.6, 4.5, Common},
    {"l_h2", 6.3, 63.5, 19.8, 4.5, Common},
    {"l_hname2", 27.5, 63.5, 46.3, 4.5, Common},
    {"l_hpkt2", 78.1, 63.5, 11.9, 4.5, Common},
    {"l_g2", 96.6, 63.5, 19.8, 4.5, Common},
    {"l_gname2", 119.1, 63.5, 46.3, 4.5, Common},
    {"l_gpkt2", 167.2, 63.5, 14.6, 4.5, Common},
    {"l_h3", 6.3, 68.8, 19.8, 4.5, Common},
    {"l_hname3", 27.5, 68.8, 46.3, 4.5, Common},
    {"l_hpkt3", 78.1, 68.8, 11.9, 4.5, Common},
    {"l_g3", 96.6, 68.8, 19.8, 4.5, Common},
    {"l_gname3", 119.1, 68.8, 46.3, 4.5, Common},
    {"l_gpkt3", 167.2, 68.8, 14.6, 4.5, Common},
    {"l_h4", 6.3, 74.1, 19.8, 4.5, Common},
    {"l_hname4", 27.5, 74.1, 46.3, 4.5, Common},
    {"l_hpkt4", 78.1, 74.1, 11.9, 4.5, Common},
    {"l_g4", 96.6, 74.1, 19.8, 4.5, Common},
    {"l_gname4", 119.1, 74.1, 46.3, 4.5, Common},
    {"l_gpkt4", 167.2, 74.1, 14.6, 4.5, Common},
    {"l_h5", 6.3, 79.4, 19.8, 4.5, Common},
    {"l_hname5", 27.5, 79.4, 46.3, 4.5, Common},
    {"l_hpkt5", 78.1, 79.4, 11.9, 4.5, Common},
    {"l_g5", 96.6, 79.4, 19.8, 4.5, Common},
    {"l_gname5", 119.1, 79.4, 46.3, 4.5, Common},
    {"l_gpkt5", 167.2, 79.4, 14.6, 4.5, Common},
    {"l_h6", 6.3, 84.7, 19.8, 4.5, Common},
    {"l_hname6", 27.5, 84.7, 46.3, 4.5, Common},
    {"l_hpkt6", 78.1, 84.7, 11.9, 4.5, Common},
    {"l_g6", 96.6, 84.7, 19.8, 4.5, Common},
    {"l_gname6", 119.1, 84.7, 46.3, 4.5, Common},
    {"l_gpkt6", 167.2, 84.7, 14.6, 4.5, Common},
    {"QRShape21", 4.5, 99.0, 88.9, 7.1, Rounds12},
    {"QRLabel11", 6.3, 100.5, 50.3, 4.5, Rounds12},
    {"QRLabel12", 59.5, 100.5, 11.9, 4.5, Rounds12},
    {"QRLabel13", 78.1, 100.5, 11.9, 4.5, Rounds12},
    {"QRShape22", 4.5, 105.8, 88.9, 7.1, Rounds12},
    {"l_sp1", 6.3, 107.2, 12.4, 4.5, Pairing12},
    {"l_name1", 19.3, 107.7, 18.5, 4.0, Rounds12},
    {"l_name2", 38.4, 107.7, 18.5, 4.0, Rounds12},
    {"l_sp1_2", 59.5, 107.2, 11.9, 4.5, Rounds12},
    {"l_sp1_3", 78.1, 107.2, 11.9, 4.5, Rounds12},
    {"QRShape23", 4.5, 112.4, 88.9, 7.1, Rounds12},
    {"l_sp2", 6.3, 113.8, 12.4, 4.5, Pairing12},
    {"l_name3", 19.3, 114.3, 18.5, 4.0, Rounds12},
    {"l_name4", 38.4, 114.3, 18.5, 4.0, Rounds12},
    {"l_sp2_2", 59.5, 113.8, 11.9, 4.5, Rounds12},
    {"l_sp2_3", 78.1, 113.8, 11.9, 4.5, Rounds12},
    {"QRShape24", 4.5, 119.3, 88.9, 7.1, Rounds12},
    {"l_sp3", 6.3, 120.4, 12.4, 4.5, Pairing12},
    {"l_name5", 19.3, 120.9, 18.5, 4.0, Rounds12},
    {"l_name6", 38.4, 120.9, 18.5, 4.0, Rounds12},
    {"l_sp3_2", 59.5, 120.4, 11.9, 4.5, Rounds12},
    {"l_sp3_3", 78.1, 120.4, 11.9, 4.5, Rounds12},
    {"QRShape25", 4.5, 125.9, 88.9, 7.1, Rounds12},
    {"l_sp4", 6.3, 127.0, 12.4, 4.5, Pairing12},
    {"l_name7", 19.3, 127.5, 18.5, 4.0, Rounds12},
    {"l_name8", 38.4, 127.5, 18.5, 4.0, Rounds12},
    {"l_sp4_2", 59.5, 127.0, 11.9, 4.5, Rounds12},
    {"l_sp4_3", 78.1, 127.0, 11.9, 4.5, Rounds12},
    {"QRShape12", 93.9, 99.0, 88.9, 7.1, Rounds12},
    {"QRLabel15", 96.6, 100.5, 15.9, 4.5, Rounds12},
    {"QRLabel14", 150.8, 100.5, 11.9, 4.5, Rounds12},
    {"QRLabel16", 166.7, 100.5, 14.6, 4.5, Rounds12},
    {"QRShape17", 93.9, 105.8, 88.9, 7.1, Rounds12},
    {"l_sp5", 96.6, 107.2, 12.4, 4.5, Pairing12},
    {"l_name9", 109.8, 107.7, 18.5, 4.0, Rounds12},
    {"l_name10", 129.6, 107.7, 18.5, 4.0, Rounds12},
    {"l_sp5_2", 150.8, 107.2, 11.9, 4.5, Rounds12},
    {"l_sp5_3", 166.7, 107.2, 14.6, 4.5, Rounds12},
    {"QRShape18", 93.9, 112.4, 88.9, 7.1, Rounds12},
    {"l_sp6", 96.6, 113.8, 12.4, 4.5, Pairing12},
    {"l_name11", 109.8, 114.3, 18.5, 4.0, Rounds12},
    {"l_name12", 129.6, 114.3, 18.5, 4.0, Rounds12},
    {"l_sp6_2", 150.8, 113.8, 11.9, 4.5, Rounds12},
    {"l_sp6_3", 166.7, 113.8, 14.6, 4.5, Rounds12},
    {"QRShape19", 93.9, 119.3, 88.9, 7.1, Rounds12},
    {"l_sp7", 96.6, 120.4, 12.4, 4.5, Pairing12},
    {"l_name13", 109.8, 120.9, 18.5, 4.0, Rounds12},
    {"l_name14", 129.6, 120.9, 18.5, 4.0, Rounds12},
    {"l_sp7_2", 150.8, 120.4, 11.9, 4.5, Rounds12},
    {"l_sp7_3", 166.7, 120.4, 14.6, 4.5, Rounds12},
    {"QRShape20", 93.9, 125.9, 88.9, 7.1, Rounds12},
    {"l_sp8", 96.6, 127.0, 12.4, 4.5, Pairing12},
    {"l_name15", 109.8, 127.5, 18.5, 4.0, Rounds12},
    {"l_name16", 129.6, 127.5, 18.5, 4.0, Rounds12},
    {"l_sp8_2", 150.8, 127.0, 11.9, 4.5, Rounds12},
    {"l_sp8_3", 166.7, 127.0, 14.6, 4.5, Rounds12},
    {"QRShape6", 4.5, 138.6, 88.9, 7.1, Rounds34},
    {"QRLabel17", 6.3, 140.2, 15.9, 4.5, Rounds34},
    {"QRLabel26", 59.5, 140.2, 11.9, 4.5, Rounds34},
    {"QRLabel27", 78.1, 140.2, 11.9, 4.5, Rounds34},
    {"QRShape8", 4.5, 145.5, 88.9, 7.1, Rounds34},
    {"l_sp9", 6.3, 146.8, 12.4, 4.5, Pairing34},
    {"l_name17", 19.3, 147.3, 18.5, 4.0, Rounds34},
    {"l_name18", 38.4, 147.3, 18.5, 4.0, Rounds34},
    {"l_sp9_2", 59.5, 146.8, 11.9, 4.5, Rounds34},
    {"l_sp9_3", 78.1, 146.8, 11.9, 4.5, Rounds34},
    {"QRShape9", 4.5, 152.1, 88.9, 7.1, Rounds34},
    {"l_sp10", 6.3, 153.5, 12.4, 4.5, Pairing34},
    {"l_name19", 19.3, 154.0, 18.5, 4.0, Rounds34},
    {"l_name20", 38.4, 154.0, 18.5, 4.0, Rounds34},
    {"l_sp10_2", 59.5, 153.5, 11.9, 4.5, Rounds34},
    {"l_sp10_3", 78.1, 153.5, 11.9, 4.5, Rounds34},
    {"QRShape10", 4.5, 159.0, 88.9, 7.1, Rounds34},
    {"l_sp11", 6.3, 160.1, 12.4, 4.5, Pairing34},
    {"l_name21", 19.3, 160.6, 18.5, 4.0, Rounds34},
    {"l_name22", 38.4, 160.6, 18.5, 4.0, Rounds34},
    {"l_sp11_2", 59.5, 160.1, 11.9, 4.5, Rounds34},
    {"l_sp11_3", 78.1, 160.1, 11.9, 4.5, Rounds34},
    {"QRShape11", 4.5, 165.6, 88.9, 7.1, Rounds34},
    {"l_sp12", 6.3, 166.7, 12.4, 4.5, Pairing34},
    {"l_name23", 19.3, 167.2, 18.5, 4.0, Rounds34},
    {"l_name24", 38.4, 167.2, 18.5, 4.0, Rounds34},
    {"l_sp12_2", 59.5, 166.7, 11.9, 4.5, Rounds34},
    {"l_sp12_3", 78.1, 166.7, 11.9, 4.5, Rounds34},
    {"QRShape16", 93.9, 138.6, 88.9, 7.1, Rounds34},
    {"QRLabel36", 96.6, 140.2, 15.9, 4.5, Rounds34},
    {"QRLabel37", 150.8, 140.2, 11.9, 4.5, Rounds34},
    {"QRLabel46", 166.7, 140.2, 14.6, 4.5, Rounds34},
    {"QRShape14", 93.9, 145.5, 88.9, 7.1, Rounds34},
    {"l_sp13", 96.6, 146.8, 12.4, 4.5, Pairing34},
    {"l_name25", 109.8, 147.3, 18.5, 4.0, Rounds34},
    {"l_name26", 129.6, 147.3, 18.5, 4.0, Rounds34},
    {"l_sp13_2", 150.8, 146.8, 11.9, 4.5, Rounds34},
    {"l_sp13_3", 166.7, 146.8, 14.6, 4.5, Rounds34},
    {"QRShape15", 93.9, 152.1, 88.9, 7.1, Rounds34},
    {"l_sp14", 96.6, 153.5, 12.4, 4.5, Pairing34},
    {"l_name27", 109.8, 154.0, 18.5, 4.0, Rounds34},
    {"l_name28", 129.6, 154.0, 18.5, 4.0, Rounds34},
    {"l_sp14_2", 150.8, 153.5, 11.9, 4.5, Rounds34},
    {"l_sp14_3", 166.7, 153.5, 14.6, 4.5, Rounds34},
    {"QRShape7", 93.9, 159.0, 88.9, 7.1, Rounds34},
    {"l_sp15", 96.6, 160.1, 12.4, 4.5, Pairing34},
    {"l_name29", 109.8, 160.6, 18.5, 4.0, Rounds34},
    {"l_name30", 129.6, 160.6, 18.5, 4.0, Rounds34},
    {"l_sp15_2", 150.8, 160.1, 11.9, 4.5, Rounds34},
    {"l_sp15_3", 166.7, 160.1, 14.6, 4.5, Rounds34},
    {"QRShape13", 93.9, 165.6, 88.9, 7.1, Rounds34},
    {"l_sp16", 96.6, 166.7, 12.4, 4.5, Pairing34},
    {"l_name31", 109.8, 167.2, 18.5, 4.0, Rounds34},
    {"l_name32", 129.6, 167.2, 18.5, 4.0, Rounds34},
    {"l_sp16_2", 150.8, 166.7, 11.9, 4.5, Rounds34},
    {"l_sp16_3", 166.7, 166.7, 14.6, 4.5, Rounds34},
    {"QRShape47", 56.9, 99.2, 0.0, 33.9, Rounds12},
    {"QRShape48", 72.8, 99.2, 0.0, 33.9, Rounds12},
    {"QRShape50", 148.2, 99.2, 0.0, 33.9, Rounds12},
    {"QRShape49", 164.0, 99.2, 0.0, 33.9, Rounds12},
    {"QRShape51", 56.9, 138.8, 0.0, 33.9, Rounds34},
    {"QRShape52", 72.8, 138.8, 0.0, 33.9, Rounds34},
    {"QRShape53", 148.2, 138.8, 0.0, 33.9, Rounds34},
    {"QRShape54", 164.0, 138.8, 0.0, 33.9, Rounds34},
    {"QRShape4", 4.0, 177.3, 121.7, 9.8, Result},
    {"QRShape5", 124.4, 177.3, 58.7, 9.8, Result},
    {"QRShape55", 148.2, 177.3, 0.0, 9.3, Result},
    {"QRShape56", 164.0, 177.3, 0.0, 9.3, Result},
    {"QRLabel18", 6.3, 179.9, kAuto, 4.5, Result},
    {"l_erg1", 47.6, 179.4, 10.6, 5.3, Result},
    {"l_erg2", 68.8, 179.4, 10.6, 5.3, Result},
    {"l_erg3", 90.0, 179.4, 10.6, 5.3, Result},
    {"QRLabel19", 127.0, 179.9, kAuto, 4.5, Result},
    {"l_erg5", 150.8, 179.9, 11.9, 4.5, Result},
    {"l_erg4", 166.7, 179.9, 14.6, 4.5, Result},
    {"QRShape57", 4.0, 190.5, 178.6, 22.5, Common},
    {"QRLabel20", 6.3, 193.1, kAuto, 4.5, Common},
    {"QRShape58", 4.0, 214.3, 178.6, 19.8, Common},
    {"l_ort", 6.3, 219.6, 48.9, 4.5, Common},
    {"QRShape2", 58.2, 222.2, 52.9, 0.0, Common},
    {"QRShape1", 124.4, 222.2, 52.9, 0.0, Common},
    {"QRLabel21", 6.3, 224.9, 48.9, 4.5, Common},
    {"QRLabel22", 58.2, 224.9, 52.9, 4.5, Common},
    {"QRLabel23", 124.4, 224.9, 52.9, 4.5, Common},
    {"QRShape3", 4.0, 236.8, 178.6, 9.8, Common},
    {"QRLabel24", 6.3, 239.4, 174.6, 6.1, Common},
    {"QRLabel28", 6.3, 247.4, 174.6, 4.5, Common},
    {"QRLabel25", 6.3, 252.7, 174.6, 4.5, Common},
    {"l_sachbeabeiter", 6.3, 258.0, 174.6, 4.5, Common},
    {"QRShape59", 4.5, 92.6, 88.9, 7.1, DoublesOnly},
    {"QRShape60", 93.9, 92.6, 88.9, 7.1, DoublesOnly},
    {"QRShape61", 56.9, 92.6, 0.0, 7.1, DoublesOnly},
    {"QRShape62", 72.8, 92.6, 0.0, 7.1, DoublesOnly},
    {"QRShape63", 148.2, 92.6, 0.0, 7.1, DoublesOnly},
    {"QRShape64", 164.0, 92.6, 0.0, 7.1, DoublesOnly},
    {"QRLabel29", 6.3, 93.9, 15.3, 4.5, DoublesOnly},
    {"QRLabel30", 96.6, 93.9, 15.3, 4.5, DoublesOnly},
    {"l_hdoppel1", 22.5, 93.1, 33.1, 2.9, DoublesOnly},
    {"l_hdoppel2", 113.5, 93.1, 33.1, 2.9, DoublesOnly},
    {"l_gdoppel1", 22.5, 96.3, 33.1, 2.9, DoublesOnly},
    {"l_gdoppel2", 113.5, 96.3, 33.1, 2.9, DoublesOnly},
    {"l_doppelsaetze1", 59.5, 93.9, 11.9, 4.5, DoublesOnly},
    {"l_doppelsaetze2", 150.8, 93.9, 11.9, 4.5, DoublesOnly},
    {"l_doppelspiele1", 78.1, 93.9, 11.9, 4.5, DoublesOnly},
    {"l_doppelspiele2", 166.7, 93.9, 11.9, 4.5, DoublesOnly},

};

// Gives a spot's box on either form. Without doubles the table box is returned unchanged; with
// doubles the box moves down by its part's offset, and pairing labels also get width 13.2.
// Example: l_sp1 (6.3, 107.2, 12.4, 4.5), part Pairing12, becomes (6.3, 111.17, 13.2, 4.5). Common
// and DoublesOnly fall through the default branch and stay where they are.
QRectF spotOn(const Spot& spot, bool doppel)
{
    QRectF box(spot.x, spot.y, spot.w, spot.h);
    if (!doppel)
        return box;
    switch (spot.part) {
    case Rounds12:
    case Pairing12:
        box.translate(0, 3.97);
        break;
    case Rounds34:
    case Pairing34:
        box.translate(0, 2.65);
        break;
    case Result:
        box.translate(0, 0.79);
        break;
    default:
        break;
    }
    // setWidth keeps the left edge, so only the right edge of a pairing label moves, from 18.7 to
    // 19.5 for l_sp1.
    if (spot.part == Pairing12 || spot.part == Pairing34)
        box.setWidth(13.2);
    return box;
}

// Prints the form into a PDF at the given path and returns that path, so callers can pass the
// result straight to the PDF readers. The writer is local and no longer exists by the time the
// caller reads the file.
QString drucken(ReportForm& form, const QString& file)
{
    QPdfWriter writer(file);
    form.print(writer);
    return file;
}

// Formats words as "text@(x,y wxh)" with one decimal place, subtracting the margin from the
// position only, so messages can be set beside the band boxes in kForm. An empty list gives an
// empty string, which doublesRowOnlyOnTheDoublesForm compares against.
QString describe(const QList<PdfWord>& words)
{
    QStringList out;
    for (const PdfWord& w : words)
        out << QStringLiteral("%1@(%2,%3 %4x%5)")
                   .arg(w.text)
                   .arg(w.mm.x() - kRand, 0, 'f', 1)
                   .arg(w.mm.y() - kRand, 0, 'f', 1)
                   .arg(w.mm.width(), 0, 'f', 1)
                   .arg(w.mm.height(), 0, 'f', 1);
    return out.join(QStringLiteral(", "));
}

// The words near a band box (grown by 5 mm), to show where a text went instead.
QString umgebung(const QList<PdfWord>& words, const QRectF& bandMm)
{
    // The box is already shifted and grown by the tolerance; 5 mm more on every side makes a
    // window 10.6 mm wider and higher than the band box. It is used only in failure messages.
    return describe(test::wordsIn(words, aufSeite(bandMm).adjusted(-5, -5, 5, 5)));
}

}  // namespace

// initTestCase renders both forms once with the filled match and keeps their words; the tests that
// leave the sheet as it is read only those two lists. Tests that change the sheet render their own
// PDFs into the same temporary directory.
class QrKlwTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Word boxes in page millimetres, filled once in initTestCase and only read afterwards.
    QList<PdfWord> withoutDoubles;  // the filled match on TQRKLW
    QList<PdfWord> withDoubles;  // and on TQRKLW2

    // Builds a fresh harness on each call, so a change made for one test never reaches another.
    // The match is filled first, and change runs afterwards so that it can override filled values.
    // The file goes into the temporary directory under name, and a later render with the same name
    // overwrites it.
    QString render(bool doppel, const std::function<void(Spielbogen&)>& change, const QString& name)
    {
        test::Harness h;
        test::fillMatch(h.c, doppel);
        change(h.sheet);
        // doppel alone chooses the form class; both are used through the ReportForm interface that
        // drucken prints.
        std::unique_ptr<ReportForm> form;
        if (doppel)
            form = std::make_unique<TQRKLW2>(h.sheet);
        else
            form = std::make_unique<TQRKLW>(h.sheet);
        return drucken(*form, dir.filePath(name));
    }

private slots:
    // Fails early if the temporary directory could not be created. Each form must give exactly one
    // page of A4 size in points (210 x 297 mm at 72 pt per inch is 595.28 x 841.89), within 1 pt.
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        for (bool doppel : {false, true}) {
            const QString file = render(
                doppel, [](Spielbogen&) {}, doppel ? "mit.pdf" : "ohne.pdf");
            const test::PdfInfo info = test::pdfInfo(file);
            QCOMPARE(info.pages, 1);
            QVERIFY2(qAbs(info.sizePt.width() - 595.28) < 1 && qAbs(info.sizePt.height() - 841.89) < 1,
                     qPrintable(QStringLiteral("page %1 x %2 pt").arg(info.sizePt.width()).arg(info.sizePt.height())));
            (doppel ? withDoubles : withoutDoubles) = test::pdfWords(file);
        }
    }

    // Every printable of both forms stands where the league's form has it, as the report
    // lays it out for printing, within 0.3 mm: each label in its box, each frame and line at
    // its edges; nothing missing, nothing added.
    void everyPrintableStandsWhereTheFormHasIt_data()
    {
        QTest::addColumn<bool>("doppel");
        QTest::newRow("TQRKLW") << false;
        QTest::newRow("TQRKLW2") << true;
    }
    // Checks the report's layout model rather than the PDF: every printable of the title band is
    // compared with the table. Names not in the table, shapes of the wrong kind, misplaced boxes
    // and expected names that never appear are all collected before the single verdict.
    void everyPrintableStandsWhereTheFormHasIt()
    {
        QFETCH(bool, doppel);
        test::Harness h;
        test::fillMatch(h.c, doppel);
        std::unique_ptr<ReportForm> form;
        if (doppel)
            form = std::make_unique<TQRKLW2>(h.sheet);
        else
            form = std::make_unique<TQRKLW>(h.sheet);
        reportengine::Band& band = form->titleBand();
        // The band's pre-print step runs before any geometry is read, so the comparison sees the
        // positions as laid out for printing.
        band.beforePrint(band);

        QHash<QString, QRectF> expected;
        for (const Spot& spot : kForm) {
            // On the form without doubles the DoublesOnly rows are left out, so their printables
            // must not appear there.
            if (doppel || spot.part != DoublesOnly)
                expected.insert(QString::fromLatin1(spot.name), spotOn(spot, doppel));
        }
        // The remark box differs between the forms: on TQRKLW2 it starts 4.0 mm further right and
        // is 5.3 mm narrower, so its right edge is 178.6 instead of 179.9.
        expected.insert("QRMemo1", doppel ? QRectF(33.1, 193.1, 145.5, 15.9) : QRectF(29.1, 193.1, 150.8, 15.9));
        // QRImage2 is expected only on TQRKLW2; on TQRKLW it is skipped inside the loop and
        // checked by its own test.
        if (doppel)
            expected.insert("QRImage2", QRectF(161.9, 2.6, 23.8, 13.2));

        // The comparison is inclusive: a difference of exactly 0.3 mm still counts as placed.
        auto near = [](double a, double b) { return qAbs(a - b) <= kToleranz; };
        auto text = [](const QRectF& r) {
            return QStringLiteral("%1, %2, %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
        };
        QStringList off;
        // Collects every name printed so that the loop over expected can report which names never
        // appeared.
        QSet<QString> seen;
        for (const auto& p : band.printables()) {
            if (!doppel && p->name == QLatin1String("QRImage2"))
                continue;  // the QR square: qrSquareStaysInTheFreeCorner
            seen.insert(p->name);
            if (!expected.contains(p->name)) {
                off << p->name + QStringLiteral(" is not on the form");
                continue;
            }
            const QRectF want = expected.value(p->name);
            const QRectF got = p->geometry;
            // x, y and height are always compared; width only when the table gives one. Example:
            // QRLabel1 must stand at 31.8, 2.1 with height 9.0, at any width.
            const bool placed = near(got.x(), want.x()) && near(got.y(), want.y()) &&
                                near(got.height(), want.height()) &&
                                (want.width() == kAuto || near(got.width(), want.width()));
            if (!placed)
                off << QStringLiteral("%1 at %2, on the form at %3").arg(p->name, text(got), text(want));
            // The kind is derived from the expected box, with width checked first: QRShape43
            // (width 0) must be a vertical line, QRShape40 (height 0) a horizontal line, QRShape42
            // a rectangle. Printables that are not shapes skip this check, and the kind is checked
            // even when the placement was already reported.
            if (const auto* shape = dynamic_cast<const reportengine::Shape*>(p.get())) {
                const auto kind = want.width() == 0    ? reportengine::Shape::VerticalLine
                                  : want.height() == 0 ? reportengine::Shape::HorizontalLine
                                                       : reportengine::Shape::Rectangle;
                if (shape->kind != kind)
                    off << p->name + QStringLiteral(" is of another kind");
            }
        }
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            if (!seen.contains(it.key()))
                off << it.key() + QStringLiteral(" is missing");
        }
        // All findings are joined into one message, so a single run lists every deviation rather
        // than only the first.
        QVERIFY2(off.isEmpty(), qPrintable(off.join(QLatin1Char('\n'))));
    }

    // On the page: every fixed caption of the form stands in its box of the table above.
    void fixedCaptionsStandInTheirBoxesOnThePage_data()
    {
        QTest::addColumn<bool>("doppel");
        QTest::newRow("TQRKLW") << false;
        QTest::newRow("TQRKLW2") << true;
    }
    // The form built here is used only to read captions, so the harness stays unfilled. The words
    // come from the filled PDFs of initTestCase; this works because the fixed captions do not
    // depend on the match data. Only table entries named QRLabel are checked.
    void fixedCaptionsStandInTheirBoxesOnThePage()
    {
        QFETCH(bool, doppel);
        test::Harness h;
        std::unique_ptr<ReportForm> form;
        if (doppel)
            form = std::make_unique<TQRKLW2>(h.sheet);
        else
            form = std::make_unique<TQRKLW>(h.sheet);
        const QList<PdfWord>& words = doppel ? withDoubles : withoutDoubles;
        int checked = 0;
        for (const Spot& spot : kForm) {
            const QString name = QString::fromLatin1(spot.name);
            if ((!doppel && spot.part == DoublesOnly) || !name.startsWith(QLatin1String("QRLabel")))
                continue;
            // The expected text is the label's own caption, so a change of wording in the form
            // does not break this test; only the placement counts.
            const QString caption = form->titleBand().label(name).caption;
            QRectF box = spotOn(spot, doppel);
            // setRight keeps the left edge and sets the width to right minus left. Example:
            // QRLabel18 runs from 6.3 to 47.6, where l_erg1 begins, giving width 41.3. QRLabel19
            // ends at 148.2, where QRShape55 stands, and QRLabel20 ends at 29.1, where the TQRKLW
            // remark box begins. All five kAuto spots are listed, so value never falls back to 0.
            if (spot.w == kAuto)  // as wide as the room up to its right-hand neighbour
                box.setRight(QHash<QString, double>{
                    {"QRLabel1", 161.5},
                    {"QRLabel2", 160.0},
                    {"QRLabel18", 47.6},
                    {"QRLabel19", 148.2},
                    {"QRLabel20",
                     29.1}}.value(name));
            const QList<PdfWord> inside = test::wordsIn(words, aufSeite(box));
            // The words inside must read exactly as the caption, in order; on failure the words
            // near the box show where the text went instead.
            QVERIFY2(test::joined(inside) == caption, qPrintable(name + QStringLiteral(": ") + umgebung(words, box)));
            const QRectF page = aufSeite(box);
            for (const PdfWord& w : inside) {
                // Across, the whole word must lie in the box; down, only its top is checked, for
                // the same reason given in textStandsInItsBox.
                QVERIFY2(w.mm.left() >= page.left() && w.mm.right() <= page.right(), qPrintable(describe({w})));
                QVERIFY2(w.mm.top() >= page.top() && w.mm.top() < page.bottom(), qPrintable(describe({w})));
            }
            ++checked;
        }
        // The table holds 31 QRLabel entries common to both forms and two more for doubles, so a
        // filter that skipped most of them would fail here.
        QVERIFY(checked >= 30);
    }

    // Each row yields one test per form. Boxes on TQRKLW2 follow spotOn: the pairing of game 1
    // moves from 107.2 to 111.17 and widens to 13.2, round 3's caption moves from 140.2 to 142.85,
    // and the result caption from 179.9 to 180.69. The title box ends at 161.5 on TQRKLW but at
    // 160.8 on TQRKLW2.
    void textStandsInItsBox_data()
    {
        QTest::addColumn<bool>("doppel");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("box");  // band millimetres

        struct Row {
            const char* tag;
            const char* text;
            QRectF ohne;  // on TQRKLW
            // A default QRectF has zero width, so isEmpty is true for {} and the row falls back to
            // the TQRKLW box.
            QRectF mit;  // on TQRKLW2; empty when the same
        };
        const Row rows[] = {
            // Auto-size labels: as wide as their caption, which must not reach the picture (TQRKLW2)
            // or the QR square (TQRKLW) on the right.
            {"title", "S P I E L B E R I C H T S B O G E N", {31.8, 2.1, 129.7, 9.0}, {31.8, 2.1, 129.0, 9.0}},
            {"association", "MEKO DARTVERBAND E. V.", {44.5, 12.7, 110.0, 6.6}, {}},
            {"match day", "5.", {25.4, 23.8, 6.6, 4.5}, {}},
            {"date", "14.03.2025", {86.0, 23.8, 26.5, 4.5}, {}},
            {"home team", "Dart Club", {6.3, 34.4, 52.9, 4.5}, {}},
            {"guest caption", "Gastmannschaft", {124.4, 39.7, 52.9, 4.5}, {}},
            {"pass number H3", "H3: 4713", {6.3, 68.8, 19.8, 4.5}, {}},
            {"pass number G6", "G6: 820", {96.6, 84.7, 19.8, 4.5}, {}},
            {"player name G3", "Ingo Igel", {119.1, 68.8, 46.3, 4.5}, {}},
            {"points caption, guest", "Punkte", {166.7, 52.9, 14.6, 4.5}, {}},
            {"pairing of game 1", "H5 : G1", {6.3, 107.2, 12.4, 4.5}, {6.3, 111.17, 13.2, 4.5}},
            {"home nickname of game 1", "Eule", {19.3, 107.7, 18.5, 4.0}, {19.3, 111.67, 18.5, 4.0}},
            {"guest nickname of game 16", "Ganter", {129.6, 167.2, 18.5, 4.0}, {129.6, 169.85, 18.5, 4.0}},
            {"sets of game 7", "2 : 1", {150.8, 120.4, 11.9, 4.5}, {150.8, 124.37, 11.9, 4.5}},
            {"game points of game 14", "1 : 0", {166.7, 153.5, 14.6, 4.5}, {166.7, 156.15, 14.6, 4.5}},
            {"round 3 caption", "Runde 3", {6.3, 140.2, 15.9, 4.5}, {6.3, 142.85, 15.9, 4.5}},
            {"result caption", "Endstand:", {127.0, 179.9, 20.0, 4.5}, {127.0, 180.69, 20.0, 4.5}},
            {"place", "Musterstadt, 14.03.2025", {6.3, 219.6, 48.9, 4.5}, {}},
            {"guest signature", "Unterschirft Gastteam", {124.4, 224.9, 52.9, 4.5}, {}},
            {"league official", "Liga-Bearbeiter: Erika Muster, Tel. 0123 456789", {6.3, 258.0, 174.6, 4.5}, {}},
        };
        for (const Row& r : rows) {
            QTest::addRow("TQRKLW %s", r.tag) << false << QString::fromUtf8(r.text) << r.ohne;
            QTest::addRow("TQRKLW2 %s", r.tag)
                << true << QString::fromUtf8(r.text) << (r.mit.isEmpty() ? r.ohne : r.mit);
        }
        // Rows for the doubles row exist only on TQRKLW2. Their boxes are the plain table boxes,
        // since spotOn leaves DoublesOnly spots in place.
        QTest::addRow("TQRKLW2 doubles caption") << true << "Doppel 1" << QRectF(6.3, 93.9, 15.3, 4.5);
        QTest::addRow("TQRKLW2 doubles home pair") << true << "Hammer / Blitz" << QRectF(22.5, 93.1, 33.1, 2.9);
        QTest::addRow("TQRKLW2 doubles guest pair") << true << "Stachel / Juni" << QRectF(113.5, 96.3, 33.1, 2.9);
        QTest::addRow("TQRKLW2 doubles sets") << true << "1 - 2" << QRectF(150.8, 93.9, 11.9, 4.5);
    }
    // Uses the words already read in initTestCase; nothing is rendered here.
    void textStandsInItsBox()
    {
        QFETCH(bool, doppel);
        QFETCH(QString, text);
        QFETCH(QRectF, box);
        const QList<PdfWord>& words = doppel ? withDoubles : withoutDoubles;
        const QList<PdfWord> inside = test::wordsIn(words, aufSeite(box));
        QVERIFY2(test::joined(inside) == text, qPrintable(QStringLiteral("found: ") + umgebung(words, box)));
        // Across, every word lies in the box; down, its top does, and its height is the
        // font's line height, which for the headings' substitute fonts exceeds the box.
        const QRectF page = aufSeite(box);
        for (const PdfWord& w : inside) {
            QVERIFY2(w.mm.left() >= page.left() && w.mm.right() <= page.right(), qPrintable(describe({w})));
            QVERIFY2(w.mm.top() >= page.top() && w.mm.top() < page.bottom(), qPrintable(describe({w})));
        }
    }

    // A text longer than its box is printed smaller, on one line where that is enough, on
    // two lines where it is not; every word is on the page, inside the box.
    void longTextIsPrintedSmallerAndWhole_data()
    {
        // Each row replaces one field of the filled sheet on TQRKLW and gives the number of lines
        // the text must take inside the field's box.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRectF>("box");  // band millimetres
        QTest::addColumn<int>("lines");
        QTest::newRow("place with its date") << "f_ort"
                                             << "Mülheim an der Ruhr, 11.12.2026" << QRectF(6.3, 219.6, 48.9, 4.5) << 1;
        QTest::newRow("long place with its date")
            << "f_ort"
            << "Gelsenkirchen-Buer, Vereinsheim Zur Alten Zeche, 07.12.2026" << QRectF(6.3, 219.6, 48.9, 4.5) << 2;
        QTest::newRow("long player name") << "f_h1name"
                                          << "Hans-Jürgen Müller-Lüdenscheidt" << QRectF(27.5, 58.2, 46.3, 4.5) << 1;
        QTest::newRow("player name of 49 characters")
            << "f_g6name"
            << "Maximilian-Charlotte von Hohenzollern-Sigmaringen" << QRectF(119.1, 84.7, 46.3, 4.5) << 2;
        QTest::newRow("long guest team") << "f_gastteam"
                                         << "Sportfreunde Dartabteilung Gelsenkirchen-Buer"
                                         << QRectF(124.4, 34.4, 52.9, 4.5) << 1;
        QTest::newRow("long nickname") << "f_h2rname"
                                       << "Hammerwerferin" << QRectF(19.3, 114.3, 18.5, 4.0) << 1;
    }
    // Each row renders its own PDF named after the field. Rows that share a field overwrite the
    // same file, which is harmless because each file is read right after it is written.
    void longTextIsPrintedSmallerAndWhole()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QRectF, box);
        QFETCH(int, lines);
        const QString file = render(
            false, [&](Spielbogen& s) { s.setText(klw::test::fieldNamed(field), text); }, field + ".pdf");
        const QList<PdfWord> words = test::pdfWords(file);
        const QRectF page = aufSeite(box);
        const QList<PdfWord> inside = test::wordsIn(words, page);
        // pdftotext splits a hyphenated word at the line's end; read it back joined.
        QVERIFY2(test::joined(inside).replace(QStringLiteral("- "), QStringLiteral("-")).remove(QLatin1Char(' ')) ==
                     QString(text).remove(QLatin1Char(' ')),
                 qPrintable(QStringLiteral("found: ") + umgebung(words, box)));
        QSet<int> tops;
        for (const PdfWord& w : inside) {
            // Stricter than the other text tests: the whole word box, its height included, must
            // lie within the tolerance-grown box.
            QVERIFY2(page.contains(w.mm), qPrintable(describe({w})));
            // Tops are rounded to half millimetres, so words of one line count once. Example: tops
            // at 229.83 and 230.1 both round to 460. Lines further apart than about half a
            // millimetre count separately.
            tops.insert(qRound(w.mm.top() * 2));  // half millimetres
        }
        QVERIFY2(tops.size() == lines, qPrintable(describe(inside)));
    }

    // Reads only the shared words. On TQRKLW no word "Doppel" or "/" may appear anywhere, and the
    // 9 mm strip across the page between the player tables and the singles must hold no word at
    // all. On TQRKLW2 the guest's doubles caption box must read "Doppel 2".
    void doublesRowOnlyOnTheDoublesForm()
    {
        // The sheet of a league without doubles may still hold pair texts: none is printed.
        for (const PdfWord& w : withoutDoubles)
            QVERIFY2(w.text != QLatin1String("Doppel") && w.text != QLatin1String("/"), qPrintable(describe({w})));
        // Between the player tables and the singles nothing is printed.
        QCOMPARE(describe(test::wordsIn(withoutDoubles, aufSeite(QRectF(0, 89.5, 190.0, 9.0)))), QString());
        QCOMPARE(test::joined(test::wordsIn(withDoubles, aufSeite(QRectF(96.6, 93.9, 15.3, 4.5)))),
                 QStringLiteral("Doppel 2"));
    }

    // The QR square of TQRKLW stands in the free corner at the top right: inside the
    // printable area, right of the headings with four modules of white, and above the header
    // frame with one module of white, clear of every text.
    void qrSquareStaysInTheFreeCorner()
    {
        // The quiet zone is kQrQuietZone modules, and one module is the box width divided by
        // kQrModules, both in band millimetres.
        const QRectF box = kFormWithoutDoubles.image2;
        const double quiet = kQrQuietZone * box.width() / kQrModules;
        QCOMPARE(box.width(), box.height());
        QVERIFY(QRectF(0, 0, 190.0, 277.0).contains(box));
        const double module = box.width() / kQrModules;
        // Below the square one module of white must remain above the header frame QRShape42, whose
        // top edge is at 20.4.
        QVERIFY2(box.bottom() + module <= 20.4 - 0.13, qPrintable(QString::number(box.bottom())));  // the frame's line
        // The white zone: the quiet zone to the left, above and to the right, and one module
        // below. It is shifted to the page without tolerance, and no word of the page may touch
        // it.
        const QRectF zone = box.adjusted(-quiet, -quiet, quiet, module).translated(kRand, kRand);
        for (const PdfWord& w : withoutDoubles)
            QVERIFY2(!zone.intersects(w.mm), qPrintable(describe({w})));
        // The heading area runs from the title's left edge 150 mm across and 17 mm down. At least
        // 20 words ensure that this area really catches the headings, since the letter-spaced
        // title alone splits into many words; every heading word must end left of the white zone.
        const QList<PdfWord> heading = test::wordsIn(withoutDoubles, aufSeite(QRectF(31.8, 2.1, 150.0, 17.0)));
        QVERIFY(heading.size() > 20);
        for (const PdfWord& w : heading)
            QVERIFY2(w.mm.right() <= zone.left(), qPrintable(describe({w})));
    }

    // Sets rg_druck1 to item 1 on the doubles form. No nickname from the fixture may then appear
    // in the singles block from 102 to 174 mm, while the pairing and the sets of game 1 are still
    // printed, in their doubles-shifted boxes at 111.17.
    void neinLeavesTheNicknameColumnsEmpty()
    {
        const QString file = render(
            true, [](Spielbogen& s) { s.setItemIndex("rg_druck1", 1); }, "nein.pdf");
        const QList<PdfWord> words = test::pdfWords(file);
        const QRectF einzelblock = aufSeite(QRectF(0, 102.0, 190.0, 72.0));
        for (const PdfWord& w : test::wordsIn(words, einzelblock)) {
            // Every word in the block is compared with every nickname of the fixture.
            for (const char* ruf : test::kRufnamen)
                QVERIFY2(w.text != QString::fromUtf8(ruf), qPrintable(describe({w})));
        }
        QCOMPARE(test::joined(test::wordsIn(words, aufSeite(QRectF(6.3, 111.17, 13.2, 4.5)))),
                 QStringLiteral("H5 : G1"));
        QCOMPARE(test::joined(test::wordsIn(words, aufSeite(QRectF(59.5, 111.17, 11.9, 4.5)))),
                 QStringLiteral("2 : 1"));
    }

    // Each row gives the number of remark lines written, the number that must be printed at least,
    // and the remark box of the form, the same boxes the layout test expects for QRMemo1.
    void remarkKeepsItsLinesInItsBox_data()
    {
        QTest::addColumn<bool>("doppel");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("printedLines");  // at least; as many as the box holds at 6 pt
        QTest::addColumn<QRectF>("box");
        const QRectF ohne(29.1, 193.1, 150.8, 15.9);
        const QRectF mit(33.1, 193.1, 145.5, 15.9);
        QTest::newRow("TQRKLW three lines") << false << 3 << 3 << ohne;
        QTest::newRow("TQRKLW2 three lines") << true << 3 << 3 << mit;
        QTest::newRow("TQRKLW six lines, smaller") << false << 6 << 6 << ohne;
        QTest::newRow("TQRKLW2 six lines, smaller") << true << 6 << 6 << mit;
        QTest::newRow("TQRKLW forty lines") << false << 40 << 6 << ohne;
        QTest::newRow("TQRKLW2 forty lines") << true << 40 << 6 << mit;
    }
    // The remark lines are joined with CRLF. Every word starting with "Zeile" must lie inside the
    // box. When all lines fit, exactly that many must appear; with 40 lines, at least 6 and fewer
    // than 8 must.
    void remarkKeepsItsLinesInItsBox()
    {
        QFETCH(bool, doppel);
        QFETCH(int, lines);
        QFETCH(int, printedLines);
        QFETCH(QRectF, box);
        QStringList remark;
        for (int i = 1; i <= lines; ++i)
            remark << QStringLiteral("Zeile%1 der Bemerkung").arg(i);
        const QString file = render(
            doppel, [&](Spielbogen& s) { s.setText("m_bemerkung", remark.join("\r\n")); },
            QStringLiteral("bemerkung%1.pdf").arg(lines));
        const QList<PdfWord> words = test::pdfWords(file);

        QList<PdfWord> zeilen;
        for (const PdfWord& w : words) {
            if (w.text.startsWith(QLatin1String("Zeile"))) {
                QVERIFY2(aufSeite(box).contains(w.mm), qPrintable(describe({w})));
                zeilen << w;
            }
        }
        if (lines == printedLines)
            QCOMPARE(zeilen.size(), printedLines);
        else
            QVERIFY2(zeilen.size() >= printedLines && zeilen.size() < 8, qPrintable(describe(zeilen)));
        // The words found must be Zeile1, Zeile2 and onwards without a gap, so the printed lines
        // are the first ones in order. Each line's top may lie at most the tolerance above the
        // previous line's bottom, so the lines do not overlap.
        for (int i = 0; i < zeilen.size(); ++i) {
            QCOMPARE(zeilen[i].text, QStringLiteral("Zeile%1").arg(i + 1));
            if (i > 0)
                QVERIFY(zeilen[i].mm.top() >= zeilen[i - 1].mm.bottom() - kToleranz);
        }
        // The caption beside the box and the frame's neighbours stay where they were.
        QCOMPARE(test::joined(test::wordsIn(words, aufSeite(QRectF(6.3, 219.6, 48.9, 4.5)))),
                 QStringLiteral("Musterstadt, 14.03.2025"));
    }
};

// Creates the application object that the PDF writer needs and runs every private slot;
// initTestCase always runs first.
QTEST_MAIN(QrKlwTest)
#include "test_qr_klw.moc"
