/*
 * Translates between a scheme's place in the combo, the index stored for it and its colours.
 * Names, IndexOfPlace and PlaceOfIndex read one table, so the places they use agree, while Preset
 * searches a second table by stored index. Unknown places and indexes end up at Dark.
 */
#include "windows/positions/PosColourSchemes.h"

#include <iterator>

#include "controls/PageUtil.h"
#include "windows/positions/OptionsRiskIds.h"

using namespace OptionsRiskIds;

namespace PosSchemes {
namespace {

// An entry's position in the table is its combo place; index is the separate number that gets
// stored, so reordering entries leaves stored choices valid.
struct PsSchemeName {
    UINT text;
    const char* english;
    int index;
};
// The combo's order, with the index each stores.
const PsSchemeName kPsSchemeNames[] = {
    {IdsOrSchemeNone, "None", 0},     {IdsOrSchemeDark, "Dark", Dark},  {IdsOrSchemeWhite, "White", 11},
    {IdsOrSchemeSnow, "Snow", 7},     {IdsOrSchemeNight, "Night", 9},   {IdsOrSchemeStorm, "Storm", 1},
    {IdsOrSchemeIce, "Ice", 2},       {IdsOrSchemeForest, "Forest", 6}, {IdsOrSchemeMoney, "Money", 5},
    {IdsOrSchemeLava, "Lava", 8},     {IdsOrSchemeDesert, "Desert", 4}, {IdsOrSchemeGrape, "Grape", 3},
    {IdsOrSchemeCustom, "Custom", Custom},
};
// Has to match the position of Dark in the table above, counted from 0, or unknown indexes select
// another scheme.
constexpr int kPsDarkPlace = 1;

// The colours stand in the order of the ColourCount enumeration. A row with too few still
// compiles, and the rest become 0, which is black.
struct PsPreset {
    int index;
    COLORREF c[ColourCount];
};
// Rows are found by index, so their order is free except for the last: Preset falls back to it, so
// Dark must stay at the end.
const PsPreset kPsPresets[] = {
    {11, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(192, 192, 192), RGB(0, 0, 0), RGB(0, 128, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 128)}},
    {7, {RGB(255, 255, 255), RGB(224, 224, 224), RGB(192, 192, 192), RGB(0, 0, 0), RGB(0, 128, 0), RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 255, 128)}},
    {1, {RGB(58, 110, 165), RGB(35, 66, 101), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {2, {RGB(0, 0, 204), RGB(0, 0, 148), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {3, {RGB(88, 128, 120), RGB(131, 75, 131), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {4, {RGB(150, 130, 92), RGB(101, 87, 63), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 96, 0)}},
    {5, {RGB(58, 112, 58), RGB(33, 63, 33), RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {6, {RGB(0, 64, 0), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 192, 192), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {8, {RGB(64, 0, 0), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 96, 96), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {9, {RGB(0, 0, 64), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 96, 96), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {0, {RGB(0, 0, 0), RGB(0, 0, 0), RGB(80, 80, 80), RGB(255, 255, 255), RGB(0, 255, 0), RGB(255, 96, 96), RGB(0, 255, 255), RGB(0, 0, 0)}},
    {Dark, {RGB(24, 24, 24), RGB(12, 12, 12), RGB(45, 45, 45), RGB(230, 230, 230), RGB(64, 255, 64), RGB(255, 72, 72), RGB(88, 184, 254), RGB(24, 24, 24)}},
};

} // namespace

QStringList Names()
{
    QStringList names;
    for (const PsSchemeName& s : kPsSchemeNames)
        names << PageUtil::Text(s.text, s.english);
    return names;
}

int IndexOfPlace(int place)
{
    // Place 2 gives 11, the index of White; -1 or a place past the end gives Dark. The sign is
    // tested before the cast, which would turn a negative place into a huge one.
    return place >= 0 && size_t(place) < std::size(kPsSchemeNames) ? kPsSchemeNames[place].index : Dark;
}

int PlaceOfIndex(int index)
{
    for (size_t i = 0; i < std::size(kPsSchemeNames); ++i)
        if (kPsSchemeNames[i].index == index) return int(i);
    return kPsDarkPlace;
}

const COLORREF* Preset(int index)
{
    // Null is returned for Custom alone, so the caller has to bring its own colours then.
    // Otherwise the pointer leads to ColourCount entries in static storage, which must not be
    // freed.
    if (index == Custom) return nullptr;
    for (const PsPreset& p : kPsPresets)
        if (p.index == index) return p.c;
    return kPsPresets[std::size(kPsPresets) - 1].c;
}

} // namespace PosSchemes
