#pragma once
// The user's appearance scheme, in place of the desktop platform's setting: the
// environment variable ORVIX_APPEARANCE_SCHEME. Null when it is not set.
// And the user's system colours, which the window layer reads for us.
#include <QString>
#include <QStringView>

#include "platform/ColorRef.h"

QString ReadAppearanceScheme();

// Reads the system colour of a desktop-platform colour index (5 window, 8 window
// text, 13 highlight, 15 button face, ...); false when the program shows no windows.
using SystemColorReader = bool (*)(int index, COLORREF& colour);
// Installed by the window layer (platformgui) in every program that links it.
void SetSystemColorReader(SystemColorReader reader);

// Whether the theme colours are the user's system colours instead of the dark
// look: on in the unskinned build; the DDE server switches it on.
void UseSystemColors(bool on);
bool UsesSystemColors();
// The system colour of the index while system colours are used and can be read.
bool ReadSystemColor(int index, COLORREF& colour);

// The build the program runs as: the standard build (dark look, "Skin" colour and font
// keys) or the unskinned build (system colours, the keys without "Skin", own captions in
// multi-instance mode). Each program's main sets it once, before the first window; setting
// it also switches the system colours on or off. Off until set.
void SetUnskinnedBuild(bool on);
bool IsUnskinnedBuild();
// The name under which this build keeps a colour or font key: "Skin" + name in the
// standard build, the name itself in the unskinned build ("Theme", "FirstColor", "Font").
QString SkinKey(QStringView name);
// The same for a key the standard build names: one beginning "Skin" loses it in the unskinned
// build; any other is the same in both builds.
QString SkinKeyOf(const char* standardKey);
// A colour the standard build fixes dark and the unskinned build light (classic).
inline COLORREF BuildColor(COLORREF standard, COLORREF unskinned)
{
    return IsUnskinnedBuild() ? unskinned : standard;
}
