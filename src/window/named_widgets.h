#pragma once
// The widgets of one window by their checked names, both ways: the widget of a name, and the
// name of a widget (a focus-out finds its control without searching the names).

#include <QHash>
#include <QWidget>
#include <array>
#include <optional>

namespace klw {

template <typename Id> class NamedWidgets {
public:
    void insert(Id name, QWidget* widget)
    {
        widgets_[size_t(name.index())] = widget;
        names_.insert(widget, name);
    }

    // nullptr for a name the window has not built.
    QWidget* widget(Id name) const { return widgets_[size_t(name.index())]; }

    // Nothing for a widget that is not one of the named ones (a radio button of a group,
    // a choice's line edit).
    std::optional<Id> nameOf(const QObject* widget) const
    {
        const auto found = names_.constFind(widget);
        if (found == names_.cend())
            return std::nullopt;
        return *found;
    }

private:
    std::array<QWidget*, size_t(Id::count)> widgets_{};
    QHash<const QObject*, Id> names_;
};

}  // namespace klw
