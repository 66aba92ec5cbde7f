#pragma once
// A push button that tests and screen readers find by the name it is given.

#include <QPushButton>

namespace klw::office {

inline QPushButton* namedButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setAccessibleName(name);
    return button;
}

}  // namespace klw::office
