// On Windows the task bar shows the window's caption; the caption stays as the program
// sets it, so the application title is only the window's icon text.
#include "window/taskbar_title.h"

#include <QWidget>

namespace klw {

void setTaskbarTitle(QWidget* window, const QString& title)
{
    window->setWindowIconText(title);
}

}  // namespace klw
