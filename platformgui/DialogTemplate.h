#pragma once
// Building windows from dialog templates: the dialog font, dialog units and the controls.
//
// Dialog units follow the platform: the base units are the dialog font's average character
// width ((width of "A".."Z" "a".."z") / 26 + 1) / 2 and its height; a horizontal unit is a
// quarter of the width, a vertical one an eighth of the height. The template's face names map
// to the fonts of this system: Chinese faces to WenQuanYi Micro Hei, fixed-pitch ones to
// DejaVu Sans Mono, the others to DejaVu Sans.
//
// A dialog unit is as long in Chinese as in English, and a line of text as high. The Chinese
// templates name 宋体 9 where the English ones name MS Shell Dlg 8 (the platform's Chinese
// counterpart of its Western dialog font); here the Chinese face is taller for its size (WenQuanYi Micro Hei 9 pt has a line
// of 14 pixels, DejaVu Sans 8 pt of 13), which would make every Chinese form a 13th taller than
// its English one, and a window saved in one language too short for its form in the other. A
// Chinese face is therefore drawn a point smaller (its line is then the Western one's, its
// glyphs as high as before to the pixel), and its templates are laid out in the units of the
// Western face at that size (DialogUnits), the units the English templates have.
#include <QFont>
#include <QRect>

#include "platform/ResTemplates.h"

class CWnd;

QString DialogFontFamily(const QString& faceName);
QFont DialogFont(const CDialogTemplate& t);

class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);
    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    QRect MapRect(int x, int y, int cx, int cy) const;
    QSize MapSize(int cx, int cy) const;
    QPoint MapPoint(int x, int y) const;

private:
    int m_baseX;
    int m_baseY;
};

// The units a template's controls and size are laid out in (above).
CDialogUnits DialogUnits(const CDialogTemplate& t);

// A new window of the class named in a template ("Button", "Edit", "Static", "ListBox",
// "ComboBox", "SysListView32", "msctls_progress32"; any other gives a plain window that code
// may replace), deleting itself after its destruction.
CWnd* NewControlForClass(const QString& className);

// Creates the template's controls in pParent in the template's order (which is the tab order):
// each at its dialog-unit rectangle with its id, style and text; a control that code placed
// beforehand (CWnd::SubclassDlgItem) is created as that object. Then automatic radio buttons
// are made exclusive within their WS_GROUP runs, a text's mnemonic leads to the next control,
// group boxes go under the other controls, and pictures are loaded from the library.
bool CreateDialogControls(CWnd* pParent, const CDialogTemplate& t, const CDialogUnits& units);
