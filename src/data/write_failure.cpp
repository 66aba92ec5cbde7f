#include "data/schreibfehler.h"

#include "sheet/database_failure.h"

namespace klw {

QString writeFailureText(const QString& was, const QString& warum, const std::exception& fehler)
{
    QString text = was + QStringLiteral("\n\r");
    if (!warum.isEmpty())
        text += warum + QLatin1Char(' ');
    return text + QLatin1Char('(') + QString::fromUtf8(fehler.what()) + QLatin1Char(')');
}

QString writeFailureText(const QString& was, const std::exception& fehler)
{
    return writeFailureText(was, databaseReason(fehler), fehler);
}

}  // namespace klw
