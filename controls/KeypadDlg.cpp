/*
 * Ties the symbol edit and the letter and slash keys to the base pad, all in the constructor.
 */
#include "controls/KeypadDlg.h"

using namespace TradeDialogsIds;

CKeypadDlg::CKeypadDlg(int left, int top, int right, int bottom, CWnd* pParent)
    : CPadDlg(TemplateId, IdcKeypadEdit, left, top, right, bottom, pParent)
{
    m_edit.SetForwardChars(false);
    m_edit.SubclassDlgItem(IdcKeypadEdit, this);
    // The letter keys' ids follow the keyboard's rows.
    static const char letters[] = "QWERTYUIOPASDFGHJKLZXCVBNM";
    // The ids must run on from IdcKeyQ without gaps: W, at i = 1, is IdcKeyQ + 1. The - 1 leaves
    // out the string's closing zero.
    for (UINT i = 0; i < sizeof(letters) - 1; ++i)
        MapAppendKey(IdcKeyQ + i, QString(QLatin1Char(letters[i])));
    MapAppendKey(IdcKeySlash, QStringLiteral("/"));
}
