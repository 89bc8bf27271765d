#include "platformgui/SystemColors.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPalette>

#include "platform/Appearance.h"
#include "platform/KeyThemeUtils.h"
#include "platformgui/QtColour.h"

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

namespace {

QColor ThemeColour(int index)
{
    return QColorFromRef(GetDarkThemeColor(index));
}

// The dark palette: the same roles the system-colour reader takes each theme index from.
QPalette DarkPalette()
{
    const QColor face = ThemeColour(15), text = ThemeColour(8), grey = ThemeColour(17);
    QPalette p(ThemeColour(18), face, ThemeColour(20), ThemeColour(16), ThemeColour(16), text, QColor(Qt::white),
               ThemeColour(5), face);
    p.setColor(QPalette::Midlight, ThemeColour(22));
    p.setColor(QPalette::Button, face);
    p.setColor(QPalette::ButtonText, ThemeColour(18));
    p.setColor(QPalette::WindowText, ThemeColour(7));
    p.setColor(QPalette::AlternateBase, face);
    p.setColor(QPalette::Highlight, ThemeColour(13));
    p.setColor(QPalette::HighlightedText, QColor(Qt::white));
    p.setColor(QPalette::ToolTipBase, face);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, grey);
    p.setColor(QPalette::Link, ThemeColour(13).lighter(150));
    p.setColor(QPalette::LinkVisited, ThemeColour(13).lighter(130));
    p.setColor(QPalette::Shadow, QColor(Qt::black));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, grey);
    p.setColor(QPalette::Disabled, QPalette::Base, face);
    p.setColor(QPalette::Disabled, QPalette::Highlight, ThemeColour(16));
    return p;
}

} // namespace

QPalette ApplicationPalette(bool systemColours, const QPalette& system)
{
    return systemColours ? system : DarkPalette();
}

void InstallApplicationLook()
{
    InstallSystemColorReader();
    if (UsesSystemColors()) return;
    // A palette and no application style sheet: a style sheet would take over the palettes that
    // single controls set for a meaning of their own.
    QApplication::setPalette(ApplicationPalette(false, QApplication::palette()));
}
