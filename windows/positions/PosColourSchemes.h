#pragma once
// The colour schemes of the position windows' settings (Position Summary's General page, the
// Options Risk settings): the scheme combo's names in their order with the index each stores,
// and the colours each scheme sets. Negative and short text always take the same preset colour.
#include <QStringList>

#include "platform/ColorRef.h"
#include "platformgui/ColourButton.h"

namespace PosSchemes {
constexpr int Custom = 10;
constexpr int Dark = 100;

// A scheme's colours in this order.
enum Colour { Back1, Back2, Grid, Text, Positive, NegativeShort, Long, Total, ColourCount };

// The combo's texts, in their order.
QStringList Names();
// The stored index of a combo place; a place outside the list is Dark.
int IndexOfPlace(int place);
// The combo place of a stored index; an index of no scheme shows as Dark.
int PlaceOfIndex(int index);
// The scheme's colours; null for Custom, Dark's for an index of no scheme.
const COLORREF* Preset(int index);
// The scheme's colours on the dialog's colour buttons, each one's default too (buttons: entries of
// a button's id and its colour's place in a preset); nothing for Custom.
template <class Buttons> void ShowOnButtons(CWnd& dialog, int scheme, const Buttons& buttons)
{
    const COLORREF* preset = Preset(scheme);
    if (!preset) return;
    for (const auto& b : buttons)
        if (auto* button = dialog.GetDlgItemAs<CColourButton>(b.id)) {
            button->SetColour(preset[b.preset]);
            button->SetDefaultColour(preset[b.preset]);
        }
}
} // namespace PosSchemes
