#include "addons/basket/BasketSymbolEdit.h"

#include "platform/KeyState.h"
#include "platform/VirtualKeys.h"

void CBasketSymbolEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    const bool held = Keys::IsKeyDown(VK_SHIFT) || Keys::IsKeyDown(VK_CONTROL) || Keys::IsKeyDown(VK_MENU);
    const UINT cased = nChar >= 32 && nChar < 0x10000 ? Cased(QChar(char16_t(nChar)), held).unicode() : nChar;
    if (m_injecting || cased == nChar) {
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        return;
    }
    // The default handling types the message's own character: the cased one goes as a message of its own.
    m_injecting = true;
    SendMessage(WM_CHAR, cased, 0);
    m_injecting = false;
}
