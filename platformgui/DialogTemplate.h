#pragma once
// Building windows from dialog templates: the dialog font, dialog units and the controls.
//
// Dialog units follow the platform: the base units are the dialog font's average character
// width ((width of "A".."Z" "a".."z") / 26 + 1) / 2 and its height; a horizontal unit is a
// quarter of the width, a vertical one an eighth of the height. The template's face names map
// to the fonts of this system: Chinese faces to WenQuanYi Micro Hei, fixed-pitch ones to
// DejaVu Sans Mono, the others to DejaVu Sans.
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
