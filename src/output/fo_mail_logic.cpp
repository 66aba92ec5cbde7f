/*
 * Handles the mail window's events over MailForm, which holds field texts, list contents,
 * selections and visibility flags. The address buttons fill a list from the global address book
 * and show it. A double click appends the selected entry to its recipient field, and sending
 * checks recipient, subject and attachments before handing over to TDM_DAT_Mail.
 */
#include "output/fo_mail_logic.h"

#include "base/text.h"
#include "output/dm_dat_mail.h"
#include "sheet/services.h"

namespace klw {

QStringList attachmentList(const QString& f_anhang)
{
    return trimmedParts(f_anhang, QLatin1Char(';'));
}

QString attachmentText(const QStringList& paths)
{
    return paths.join(QStringLiteral("; "));
}

}  // namespace klw

namespace klw::FO_MAIL {

namespace {

void uebernehmen(const QStringList& liste, int index, QString& feld)
{
    // An index of -1, or one past the list end, changes nothing.
    if (index < 0 || index >= liste.size())
        return;
    // A blank field takes the entry alone; otherwise the entry is appended after ';'. For example,
    // "a@x" plus "b@y" gives "a@x;b@y".
    feld = isBlank(feld) ? liste[index] : feld + QLatin1Char(';') + liste[index];
}

}  // namespace

void bt_anClick(MailContext& m)
{
    // The selection is reset before the list is refilled, so no old index points into the new
    // entries.
    m.form.lb_adressenIndex = -1;
    m.DM_DAT.AdressenLesen(m.dialogs, kGlobalAddressBook, m.form.lb_adressen);
    m.form.lb_adressenVisible = true;
}

void bt_anccClick(MailContext& m)
{
    m.form.lb_adressenccIndex = -1;
    m.DM_DAT.AdressenLesen(m.dialogs, kGlobalAddressBook, m.form.lb_adressencc);
    m.form.lb_adressenccVisible = true;
}

void lb_adressenDblClick(MailContext& m)
{
    uebernehmen(m.form.lb_adressen, m.form.lb_adressenIndex, m.form.f_an);
}

void lb_adressenccDblClick(MailContext& m)
{
    uebernehmen(m.form.lb_adressencc, m.form.lb_adressenccIndex, m.form.f_ancc);
}

void FormClick(MailContext& m)
{
    m.form.lb_adressenVisible = false;
    m.form.lb_adressenccVisible = false;
}

void bt_pfad1Click(MailContext& m)
{
    const QString datei = m.dialogs.chooseFile();
    if (!datei.isEmpty())
        m.form.f_anhang = attachmentText(attachmentList(m.form.f_anhang) << datei);
}

void bt_leerenClick(MailContext& m)
{
    if (m.dialogs.confirm(QStringLiteral("Sollen wirklich alle Anhänge aus der Mail gelöscht werden?")))
        m.form.f_anhang.clear();
}

void bt_sendenClick(MailContext& m)
{
    MailForm& f = m.form;
    if (isBlank(f.f_an)) {
        m.dialogs.information(QStringLiteral("Feld Empfänger muß gefüllt werden!"));
        m.focus.setFocus("f_an");
        return;
    }
    if (isBlank(f.f_betreff)) {
        m.dialogs.information(QStringLiteral("Feld Betreff muß gefüllt werden!"));
        m.focus.setFocus("f_betreff");
        return;
    }
    // A missing attachment only raises a question; Nein returns to the attachment field.
    if (isBlank(f.f_anhang) && !m.dialogs.confirm(QStringLiteral("Kein Anhang eingetragen, dennoch senden?"))) {
        m.focus.setFocus("f_anhang");
        return;
    }
    const QStringList attachments = attachmentList(f.f_anhang);
    // The result is ignored, so a Nein to the confirm still closes the window; a throw skips
    // bt_closeClick and leaves it open.
    m.DM_DAT.MailSenden(m.dialogs, f.f_betreff, f.f_an, f.f_ancc, withCrLf(f.f_memo), &attachments, m.sending);
    bt_closeClick(m);
}

void bt_closeClick(MailContext& m)
{
    m.form.closed = true;
}

}  // namespace klw::FO_MAIL
