/*
 * Builds the error box text from what was not stored, a line break, the reason when there is one,
 * and the engine's message in brackets. The shorter form takes its reason from databaseReason.
 */
#include "data/write_failure.h"

#include "sheet/database_failure.h"

namespace klw {

QString writeFailureText(const QString& what, const QString& why, const std::exception& failure)
{
    QString text = what + QStringLiteral("\n\r");
    // An empty reason leaves no blank before the bracket.
    if (!why.isEmpty())
        text += why + QLatin1Char(' ');
    return text + QLatin1Char('(') + QString::fromUtf8(failure.what()) + QLatin1Char(')');
}

QString writeFailureText(const QString& what, const std::exception& failure)
{
    return writeFailureText(what, databaseReason(failure), failure);
}

}  // namespace klw
