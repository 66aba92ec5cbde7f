#pragma once
// What a screen reader hears from an editable drop-down. Qt on Linux gives a drop-down its
// current text as its name, so a reader announces "B3-Liga" and not which field it is in;
// here the drop-down's name is its caption, and its current text is its value and its text,
// whichever the reader asks for. Installed once for every editable QComboBox of the program.

namespace klw {

void installAccessibleChoices();

}  // namespace klw
