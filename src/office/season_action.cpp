/*
 * Wraps a season operation so that a SeasonError or any other std::exception becomes a warning box
 * over the parent, and the call then returns false.
 */
#include "office/season_action.h"

#include <QMessageBox>

#include "season/season_file.h"
#include "sheet/database_failure.h"

namespace klw::office {

void showRefusal(QWidget* parent, const QString& message)
{
    QMessageBox::warning(parent, QStringLiteral("KLW Liga"), message);
}

bool runSeasonAction(QWidget* parent, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const season::SeasonError& e) {
        showRefusal(parent, e.message());
    } catch (const std::exception& e) {
        // Reached only by exceptions that are not SeasonError. Their text comes from failureText
        // rather than from a message of their own.
        showRefusal(parent, failureText(e));
    }
    return false;
}

}  // namespace klw::office
