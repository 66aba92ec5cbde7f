/*
 * Holds one Value per field, addressed by the FieldId's index and seeded from sheetFields. Every
 * setter compares with the stored value first and returns silently when nothing changes. A
 * listener therefore hears textChanged or stateChanged only for a real change.
 */
#include "sheet/spielbogen.h"

#include <stdexcept>

namespace klw {

Spielbogen::Spielbogen()
{
    // -1 marks a field without a definition; the check below throws if any stays -1, so def()
    // never indexes with -1.
    defIndex_.fill(-1);
    const auto& defs = sheetFields();
    for (size_t i = 0; i < defs.size(); ++i) {
        const FieldDef& d = defs[i];
        // The selection starts from itemIndex: -1 for choices, the initial item for a radio group.
        // The items are copied so that setItems can replace them for this sheet alone.
        values_[size_t(d.id.index())] = Value{d.text, d.visible, d.itemIndex, false, QRect(), d.items};
        defIndex_[size_t(d.id.index())] = int(i);
    }
    for (int i : defIndex_)
        if (i < 0)
            throw std::logic_error("Ein Feld des Spielbogens hat keine Beschreibung.");
}

void Spielbogen::setText(FieldId name, const QString& text)
{
    Value& v = field(name);
    // Any typed text clears a choice's selection, even text equal to the old one, and stateChanged
    // comes before the text comparison.
    if (def(name).kind == FieldKind::Choice && v.selected != -1) {
        v.selected = -1;
        emit stateChanged(name);
    }
    if (v.text == text)
        return;
    v.text = text;
    emit textChanged(name);
}

void Spielbogen::setVisible(FieldId name, bool visible)
{
    Value& v = field(name);
    if (v.visible == visible)
        return;
    v.visible = visible;
    emit stateChanged(name);
}

void Spielbogen::selectItem(FieldId name, int index)
{
    const QStringList& items = field(name).items;
    // -1 is accepted; it clears the selection and leaves the text as it is.
    if (index < -1 || index >= items.size())
        throw std::out_of_range("Auswahl " + std::to_string(index) + " gibt es in " + name.name().toStdString() +
                                " nicht.");
    Value& v = field(name);
    if (index >= 0 && v.text != items[index]) {
        v.text = items[index];
        emit textChanged(name);
    }
    if (v.selected != index) {
        v.selected = index;
        emit stateChanged(name);
    }
}

void Spielbogen::setItems(FieldId name, const QStringList& items)
{
    Value& v = field(name);
    if (v.items == items)
        return;
    v.items = items;
    // Example: "H5" selected at 1, new items {"H5","H6"} gives 0; if the text is not among the new
    // items, indexOf gives -1. A field with nothing selected stays at -1.
    if (v.selected >= 0)
        v.selected = int(items.indexOf(v.text));
    emit stateChanged(name);
}

void Spielbogen::setItemIndex(FieldId name, int index)
{
    Value& v = field(name);
    if (v.selected == index)
        return;
    v.selected = index;
    emit stateChanged(name);
}

void Spielbogen::setGeometry(FieldId name, const QRect& geometry)
{
    Value& v = field(name);
    if (v.geometry == geometry)
        return;
    v.geometry = geometry;
    emit stateChanged(name);
}

void Spielbogen::setChecked(FieldId name, bool checked)
{
    Value& v = field(name);
    if (v.checked == checked)
        return;
    v.checked = checked;
    emit stateChanged(name);
}

int Spielbogen::number(FieldId name) const
{
    bool ok = false;
    const int n = text(name).toInt(&ok);
    // Text that does not parse, empty text included, reads as 0.
    return ok ? n : 0;
}

}  // namespace klw
