#include <QDateTime>
#include <QStringList>
#include <optional>
#include <stdexcept>

#include "base/text.h"
#include "data/dm_sys.h"
#include "data/player_entry.h"
#include "data/queries.h"
#include "data/write_failure.h"
#include "dbengine/error.h"
#include "dbengine/transaction.h"
#include "sheet/context.h"
#include "sheet/database_failure.h"
#include "snapshots/snapshot_columns.h"
#include "snapshots/snapshots.h"

namespace klw {

namespace {

// A date the column refused, with the text as the sheet has it.
class FalschesDatum : public db::Error {
public:
    FalschesDatum(const db::Error& e, const QString& datum)
        : db::Error(QString::fromUtf8(e.what()), e.kind()), datum(datum)
    {}
    QString datum;
};

void spalteSetzen(db::Dataset& q, const SnapshotColumn& column, const Spielbogen& s)
{
    db::Field f = q.fieldByName(column.name);
    switch (column.kind) {
    case ColumnKind::Text:
        f.setAsString(s.text(column.field));
        break;
    case ColumnKind::Date:  // the date column takes DD.MM.YYYY and refuses anything else
        try {
            f.setAsString(s.text(column.field));
        } catch (const db::Error& e) {
            if (e.kind() != db::Error::Kind::InvalidValue)
                throw;
            throw FalschesDatum(e, s.text(column.field));
        }
        break;
    case ColumnKind::Number:
        f.setAsInteger(s.number(column.field));
        break;
    case ColumnKind::OptionalNumber:
        if (isBlank(s.text(column.field)))
            f.clear();
        else
            f.setAsInteger(s.number(column.field));
        break;
    }
}

}  // namespace

int MaxLfdNr(Context& c)
{
    db::Dataset Q_LFDNR(c.queries.ABSDatabase1);
    c.DM_SYS.ABSQueryOpen(Q_LFDNR, QStringLiteral("select max(LFDNRI)LFDNRI from SICHERUNG"));
    try {
        const int hoechste = Q_LFDNR.fieldByName(QStringLiteral("LFDNRI")).asInteger();
        return hoechste > 0 ? hoechste + 1 : 1;
    } catch (const std::exception&) {
        return 1;
    }
}

void SicherungErstellen(Context& c)
{
    Spielbogen& s = c.sheet;
    for (FieldId kopf : std::array<FieldId, 4>{"f_Heimteam", "f_gastteam", "f_liga", "f_spieltag"}) {
        if (isBlank(s.text(kopf)))
            return;
    }
    TDM_SYS& dm = c.DM_SYS;
    db::Dataset& Q_SICH = c.queries.Q_SICH;

    const QDateTime jetzt = c.now();
    const QString nichtGespeichert = QStringLiteral("Die Sicherung wurde nicht gespeichert.");
    MemberCatchUp mitglieder;
    try {
        // Numbering and row are one transaction: a second program cannot take the same
        // number, and a crash leaves the whole row or none of it. Members whose write
        // failed before go in first, so that a restore finds their names; they count as
        // stored only once the transaction is committed.
        db::Transaction transaktion(c.queries.ABSDatabase1);
        mitglieder = storeUnsavedMembers(c);
        if (!transaktion.active()) {
            if (mitglieder.firstFailure)
                std::rethrow_exception(mitglieder.firstFailure);
            throw db::Error(QStringLiteral("transaction rolled back"), db::Error::Kind::Other);
        }
        if (dm.ABSQueryOpen(Q_SICH, QStringLiteral("select * from SICHERUNG where 1 = 2")) != 0)
            return;
        try {
            dm.ABSQueryEdit(Q_SICH);
        } catch (const std::exception&) {}
        try {
            dm.ABSQueryAppend(Q_SICH, QStringLiteral("SICHERUNG"), QStringLiteral("SAISONX"));
            Q_SICH.fieldByName(QStringLiteral("LFDNRI")).setAsInteger(MaxLfdNr(c));
            Q_SICH.fieldByName(QStringLiteral("SAISONX")).setAsString(s.Saison);
            for (const SnapshotColumn& column : snapshotColumns())
                spalteSetzen(Q_SICH, column, s);
            Q_SICH.fieldByName(QStringLiteral("GESPEICHERTD")).setAsDateTime(jetzt);
            if (!c.state.runId.isEmpty() && Q_SICH.columnIndex(kRunColumn) >= 0)
                Q_SICH.fieldByName(kRunColumn).setAsString(c.state.runId);
            // Posted directly rather than through the flag of ABSQueryPost: a save that
            // fails (the file locked too long, the disk full) must say why instead of vanishing.
            Q_SICH.post();
            transaktion.commit();
        } catch (...) {
            Q_SICH.close();
            throw;
        }
    } catch (const std::exception& e) {
        // Nothing of this save is stored: every pending member stays pending and is named.
        const auto* datum = dynamic_cast<const FalschesDatum*>(&e);
        QString text = datum ? writeFailureText(nichtGespeichert,
                                                QStringLiteral("Das Datum „%1“ ist kein gültiges Datum. Bitte "
                                                               "ein Datum in der Form TT.MM.JJJJ eingeben.")
                                                    .arg(datum->datum),
                                                e)
                             : writeFailureText(nichtGespeichert, e);
        for (const QString& zeile : unsavedMemberLines(c, storableLater(e)))
            text += QStringLiteral("\n\r") + zeile;
        throw DatabaseWriteFailure(text.toStdString());
    }
    markMembersStored(c, mitglieder.written);
    const QStringList mitgliederFehler = mitglieder.failures;
    s.setText("l_sicherung", QStringLiteral("letzte Sicherung: ") + jetzt.toString(QStringLiteral("dd.MM.yyyy hh.mm")));
    if (!mitgliederFehler.isEmpty()) {
        // Shown like an autosave's failure: a tick while the box is open does nothing.
        const bool offen = c.state.autosaveErrorOpen;
        c.state.autosaveErrorOpen = true;
        c.dialogs.error(mitgliederFehler.join(QStringLiteral("\n\r")));
        c.state.autosaveErrorOpen = offen;
    }
}

void bt_sicherungClick(Context& c, ControlId)
{
    SicherungErstellen(c);
}

void Timer1Timer(Context& c, ControlId)
{
    if (c.state.autosaveErrorOpen)
        return;
    try {
        SicherungErstellen(c);
    } catch (const std::exception& e) {
        c.state.autosaveErrorOpen = true;
        c.dialogs.error(failureText(e));
        c.state.autosaveErrorOpen = false;
    }
}

}  // namespace klw
