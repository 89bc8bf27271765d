#pragma once
// The colour themes of the book windows' price levels: six back colours and one text colour per
// theme. Nine themes are stored under their own keys ("ClassicColors" ...); theme 0 is the window's
// custom row and theme 3 a fixed dark scheme with a text colour per level.
#include <QString>
#include <array>

#include "platform/ColorRef.h"

namespace LevelThemes {

enum Theme {
    Custom = 0,
    Classic = 1,
    Dark = 2,
    Neon = 3,
    Soft = 4,
    Fog = 5,
    Ocean = 6,
    Gold = 7,
    Copper = 8,
    Lava = 9,
    Storm = 10
};
constexpr int LevelCount = 6;
using ThemeRow = std::array<COLORREF, LevelCount + 1>; // six backs, then the text colour
using Levels = std::array<COLORREF, LevelCount>;
constexpr int StoredThemeCount = 9;
using StoredRows = std::array<ThemeRow, StoredThemeCount>;

// The stored themes' keys and built-in rows, in key order (Classic, Soft, Dark, Ocean, Storm, Fog,
// Copper, Gold, Lava), and each one's theme number.
const char* StoredThemeKey(int stored);
Theme StoredThemeNumber(int stored);
const ThemeRow& BuiltInRow(int stored);
const StoredRows& BuiltInRows();
// "%d,%d,%d,%d,%d,%d,%d" of COLORREF numbers over row (the numbers given replace the first ones).
void ParseThemeRow(const QString& text, ThemeRow& row);
QString ThemeRowText(const ThemeRow& row);
// The six level colours of a theme number (one below 0 or above 10 is Soft).
void LevelColours(int theme, const ThemeRow& custom, const StoredRows& stored, Levels& back, Levels& text);

} // namespace LevelThemes
