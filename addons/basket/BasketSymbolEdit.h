#pragma once
// A symbol box: every typed letter upper-cased, or lower-cased while Shift, Ctrl or Alt is held.
#include "platformgui/Edit.h"

class CBasketSymbolEdit : public CEdit {
public:
    static QChar Cased(QChar c, bool modifierHeld) { return modifierHeld ? c.toLower() : c.toUpper(); }

protected:
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;

private:
    bool m_injecting = false;
};
