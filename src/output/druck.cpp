#include "output/druck.h"

#include <QDir>
#include <QFileInfo>
#include <memory>
#include <stdexcept>

#include "base/file_name.h"
#include "output/print_question.h"
#include "output/qr_klw.h"
#include "output/qr_layout.h"
#include "output/txtdatei.h"
#include "sheet/context.h"
#include "sheet/tables.h"

namespace klw {

namespace {

const QString kNicht48 =
    QStringLiteral("Die Punkte der Einzelspielerwertung ergeben NICHT 48.\n\rÜberprüfen Sie Ihre Eingabe?\n\r\n\r"
                   "Soll der Druck denoch gestartet werden?");
const QString kBemerkungFrage =
    QStringLiteral("Wurden Spielerwechsel und sonstige Bemerkung eingetragen?\n\rDruck starten?");
const QString kBemerkungPasstNicht =
    QStringLiteral("Die Bemerkung passt nicht ganz auf den Spielberichtsbogen. Trotzdem drucken?");
constexpr FieldId kBemerkung = "m_bemerkung";

// The sheet field a label of the report prints, where it prints one field as it stands.
std::optional<FieldId> fieldPrintedBy(const QString& label)
{
    struct Printed {
        const char* label;
        FieldId field;
    };
    static constexpr std::array<Printed, 6> header{{{"l_ort", "f_ort"},
                                                    {"l_liga", "f_liga"},
                                                    {"l_hteam", "f_Heimteam"},
                                                    {"l_gteam", "f_gastteam"},
                                                    {"l_datum", "f_datum"},
                                                    {"l_sptag", "f_spieltag"}}};
    for (const auto& [name, field] : header)
        if (label == QLatin1String(name))
            return field;
    for (const PlayerRow& z : kPlayerRows) {
        if (label == passLabel(z.home, z.number).name())
            return z.passNr;
        if (label == nameLabel(z.home, z.number).name())
            return z.name;
    }
    return std::nullopt;
}

// Texts of the report that do not fit their boxes even smaller and on two lines: the
// question before printing, and the field to go to when the user says Nein.
std::optional<PrintQuestion> notFittingQuestion(ReportForm& form, const QStringList& notFitting)
{
    QStringList texts;
    std::optional<FieldId> first;
    for (const QString& name : notFitting) {
        if (name == QLatin1String("QRMemo1") || !form.titleBand().has(name))
            continue;
        texts << QStringLiteral("„%1“").arg(form.titleBand().label(name).caption);
        if (!first)
            first = fieldPrintedBy(name);
    }
    if (texts.isEmpty())
        return std::nullopt;
    const QString text =
        texts.size() == 1
            ? QStringLiteral("Der Text %1 passt nicht ganz auf den Spielberichtsbogen. Trotzdem drucken?")
                  .arg(texts.first())
            : QStringLiteral("Die Texte %1 passen nicht ganz auf den Spielberichtsbogen. Trotzdem drucken?")
                  .arg(texts.join(QStringLiteral(", ")));
    return PrintQuestion{text, first.value_or(kBemerkung)};
}

}  // namespace

QString proposedPdfPath(const QString& title)
{
    return QDir::homePath() + QStringLiteral("/PDF/") + fileName(title, QStringLiteral(".pdf"));
}

std::optional<QString> PdfDrucken(Context& c, reportengine::Report& report, const QString& title)
{
    report.title = title.trimmed();
    const QString vorschlag = proposedPdfPath(report.title);
    QDir().mkpath(QFileInfo(vorschlag).path());
    const QString pfad = c.dialogs.chooseSaveFile(vorschlag);
    if (pfad.isEmpty())
        return std::nullopt;
    try {
        report.savePdf(pfad);
    } catch (const std::exception& e) {
        QString grund = QString::fromUtf8(e.what());
        if (!grund.isEmpty())
            grund[0] = grund[0].toUpper();
        if (!grund.endsWith(QLatin1Char('.')))
            grund += QLatin1Char('.');
        c.dialogs.error(QStringLiteral("Die PDF-Datei %1 konnte nicht gespeichert werden:\n%2").arg(pfad, grund));
        return std::nullopt;
    }
    return pfad;
}

QString pdfJobTitle(const Spielbogen& s)
{
    const QString title =
        s.text("f_liga") + QLatin1Char('_') + s.text("f_spieltag") + QLatin1Char('_') + s.text("f_Heimteam").trimmed();
    return title.trimmed();
}

void bt_druckClick(Context& c, ControlId sender)
{
    if (sender != "bt_druck" && sender != "bt_pdf")
        return;
    const bool pdf = sender == "bt_pdf";

    int summe = 0;
    for (const PlayerRow& z : kPlayerRows)
        summe += c.sheet.number(z.points);
    // The questions that warn of a fault print only on a deliberate Ja.
    if (summe != 48 && !c.dialogs.confirm(kNicht48, DefaultAnswer::No))
        return;
    if (const auto frage = printQuestion(c.sheet); frage && !c.dialogs.confirm(frage->text, DefaultAnswer::No)) {
        c.focus.focusIfPossible(frage->focus);
        return;
    }
    if (!c.dialogs.confirm(kBemerkungFrage)) {
        c.focus.focusIfPossible(kBemerkung);
        return;
    }

    std::unique_ptr<ReportForm> form;
    if (c.sheet.MitDoppel)
        form = std::make_unique<TQRKLW2>(c.sheet);
    else
        form = std::make_unique<TQRKLW>(c.sheet);
    const QStringList notFitting = form->notFitting();
    if (const auto frage = notFittingQuestion(*form, notFitting);
        frage && !c.dialogs.confirm(frage->text, DefaultAnswer::No)) {
        c.focus.focusIfPossible(frage->focus);
        return;
    }
    if (notFitting.contains(QStringLiteral("QRMemo1")) && !c.dialogs.confirm(kBemerkungPasstNicht, DefaultAnswer::No)) {
        c.focus.focusIfPossible(kBemerkung);
        return;
    }
    const bool maildatei = c.sheet.isChecked("cb_maildatei");

    // A print from the preview carries the same job title as the PDF.
    form->title = pdfJobTitle(c.sheet);
    if (!pdf) {
        if (maildatei)
            TxtDateiErstellen(c);
        c.windows.preview(*form);
        return;
    }
    // The PDF comes first, so that the mail can carry this match's sheet. Without a PDF
    // there is nothing to mail; the result file is written all the same, as before a
    // print that is cancelled.
    const std::optional<QString> bericht = PdfDrucken(c, *form, form->title);
    if (!maildatei)
        return;
    if (bericht)
        TxtDateiErstellen(c, *bericht);
    else if (!writeResultFile(c).isEmpty())
        writeMembersFile(c);
}

}  // namespace klw
