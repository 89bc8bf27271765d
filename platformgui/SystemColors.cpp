#include "platformgui/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

#include "platform/Appearance.h"

namespace {

struct PaletteRole {
    int index;
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
};

constexpr PaletteRole kRoles[] = {
    {2, QPalette::Active, QPalette::Highlight},          // active caption
    {3, QPalette::Inactive, QPalette::Highlight},        // inactive caption
    {4, QPalette::Active, QPalette::Window},             // menu
    {5, QPalette::Active, QPalette::Base},               // window background
    {6, QPalette::Active, QPalette::Shadow},             // window frame
    {7, QPalette::Active, QPalette::WindowText},         // menu text
    {8, QPalette::Active, QPalette::Text},               // window text
    {9, QPalette::Active, QPalette::HighlightedText},    // caption text
    {12, QPalette::Active, QPalette::Dark},              // application workspace
    {13, QPalette::Active, QPalette::Highlight},         // selection highlight
    {14, QPalette::Active, QPalette::HighlightedText},   // selected text
    {15, QPalette::Active, QPalette::Button},            // button face
    {16, QPalette::Active, QPalette::Dark},              // button shadow
    {17, QPalette::Disabled, QPalette::Text},            // grey (disabled) text
    {18, QPalette::Active, QPalette::ButtonText},        // button text
    {19, QPalette::Inactive, QPalette::HighlightedText}, // inactive caption text
    {20, QPalette::Active, QPalette::Light},             // button highlight
    {21, QPalette::Active, QPalette::Shadow},            // 3-D dark shadow
    {22, QPalette::Active, QPalette::Midlight},          // 3-D light
    {23, QPalette::Active, QPalette::ToolTipText},       // tooltip text
    {24, QPalette::Active, QPalette::ToolTipBase},       // tooltip background
    {26, QPalette::Active, QPalette::Link},              // hot-tracked item
    {29, QPalette::Active, QPalette::Highlight},         // menu highlight
    {30, QPalette::Active, QPalette::Window},            // menu bar
};

} // namespace

extern "C" bool OrvixPaletteSystemColor(int index, COLORREF& colour)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    colour = 0;
    for (const PaletteRole& r : kRoles) {
        if (r.index != index) continue;
        const QColor c = QGuiApplication::palette().color(r.group, r.role);
        colour = RGB(c.red(), c.green(), c.blue());
        break;
    }
    return true;
}

void InstallSystemColorReader()
{
    SetSystemColorReader(&OrvixPaletteSystemColor);
}
