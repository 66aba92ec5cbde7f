/*
 * Turns a failure into text for the user and decides whether storing can still succeed in this
 * run. databaseReason and storableLater both first test with dynamic_cast whether the exception is
 * a db::Error. Any other exception gets an empty reason and counts as storable later. failureText
 * joins the two texts: the German reason first and the exception's own what() in brackets, or
 * what() alone when there is no reason.
 */
#include "sheet/database_failure.h"

#include "dbengine/error.h"

namespace klw {

namespace {

// Appended to exactly the seven kinds for which storableLater answers false (FileGone, NotOpen,
// Missing, Empty, NotADatabase, Damaged, Foreign), so the box text and the retry decision agree.
const QString kBisNeustart = QStringLiteral("Bis zu einem Neustart von KLW wird nichts gespeichert.");

}  // namespace

QString databaseReason(const std::exception& failure)
{
    // A null result means the failure is not the database engine's; the empty string then makes
    // failureText show what() unchanged.
    const auto* db = dynamic_cast<const db::Error*>(&failure);
    if (!db)
        return QString();
    switch (db->kind()) {
    case db::Error::Kind::Busy:
    // A stale snapshot gets the same text as Busy, because both are answered by ending the other
    // program and trying again.
    case db::Error::Kind::StaleSnapshot:
        return QStringLiteral("Die Datenbank ist von einem anderen Programm gesperrt. Bitte das andere Programm "
                              "beenden und es noch einmal versuchen.");
    case db::Error::Kind::DiskFull:
        return QStringLiteral("Der Datenträger ist voll. Bitte Platz schaffen und es noch einmal versuchen.");
    case db::Error::Kind::ReadOnly:
        return QStringLiteral("Die Datenbankdatei ist schreibgeschützt. Bitte den Schreibschutz aufheben und es noch "
                              "einmal versuchen.");
    case db::Error::Kind::FileGone:
        return QStringLiteral("Die Datenbankdatei Datenbank/KLW.abs wurde gelöscht oder ersetzt, während KLW lief. ") +
               kBisNeustart;
    case db::Error::Kind::NotOpen:
        return QStringLiteral("Die Datenbank ist nicht geöffnet (siehe die Meldung beim Start von KLW). ") +
               kBisNeustart;
    case db::Error::Kind::Missing:
        return QStringLiteral("Die Datenbankdatei fehlt. ") + kBisNeustart;
    case db::Error::Kind::Empty:
        return QStringLiteral("Die Datenbankdatei ist leer. ") + kBisNeustart;
    case db::Error::Kind::NotADatabase:
        return QStringLiteral("Die Datenbankdatei ist keine Datenbank. ") + kBisNeustart;
    case db::Error::Kind::Damaged:
        return QStringLiteral("Die Datenbankdatei ist beschädigt. ") + kBisNeustart;
    case db::Error::Kind::Foreign:
        return QStringLiteral("Der Datenbankdatei fehlt eine Tabelle oder Spalte, die KLW braucht. ") + kBisNeustart;
    case db::Error::Kind::InvalidValue:
        return QStringLiteral("Ein Wert hat nicht die Form, die die Datenbank verlangt.");
    case db::Error::Kind::TooLarge:
        return QStringLiteral("Ein Wert ist zu groß für die Datenbank.");
    // Other, and any kind value the switch does not name, leaves the switch and gets the general
    // sentence below.
    case db::Error::Kind::Other:
        break;
    }
    return QStringLiteral("Die Datenbank hat einen Fehler gemeldet.");
}

bool storableLater(const std::exception& failure)
{
    const auto* db = dynamic_cast<const db::Error*>(&failure);
    // A failure outside the database never rules out storing in this run; only the seven kinds
    // below do.
    if (!db)
        return true;
    switch (db->kind()) {
    case db::Error::Kind::FileGone:
    case db::Error::Kind::NotOpen:
    case db::Error::Kind::Missing:
    case db::Error::Kind::Empty:
    case db::Error::Kind::NotADatabase:
    case db::Error::Kind::Damaged:
    case db::Error::Kind::Foreign:
        return false;
    // Busy, StaleSnapshot, DiskFull, ReadOnly, InvalidValue, TooLarge and Other all land here.
    default:
        return true;
    }
}

QString failureText(const std::exception& failure)
{
    const QString text = QString::fromUtf8(failure.what());
    const QString reason = databaseReason(failure);
    // Example: a Busy db::Error gives the lock sentence, then " (", its what() text and ")"; a
    // plain std::runtime_error("x") gives just "x".
    return reason.isEmpty() ? text : reason + QStringLiteral(" (") + text + QLatin1Char(')');
}

}  // namespace klw
