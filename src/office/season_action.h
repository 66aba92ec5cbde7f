#pragma once
// Runs one of the season's operations for the window: a refusal or failure becomes a German
// message box over `parent`, never a crash.

#include <QString>
#include <functional>

class QWidget;

namespace klw::office {

// True when `action` ran through; false after the box that says why not.
bool runSeasonAction(QWidget* parent, const std::function<void()>& action);
void showRefusal(QWidget* parent, const QString& message);

}  // namespace klw::office
