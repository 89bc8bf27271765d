#include "platform/KeyThemeUtils.h"

#include "platform/Appearance.h"
#include "platform/KeyState.h"

bool IsCtrlEnter(quint32 message, quint32 wParam, qint64)
{
    return message == Keys::WmKeyDown && wParam == Keys::VkReturn && Keys::IsKeyDown(Keys::VkControl);
}

bool IsKeypadEnter(quint32 message, quint32 wParam, qint64 lParam)
{
    return message == Keys::WmKeyDown && wParam == Keys::VkReturn && (quint64(lParam) & Keys::ExtendedKeyBit) != 0;
}

bool IsKeyDown(int vk)
{
    return Keys::IsKeyDown(vk);
}

bool IsThemedAppearance()
{
    // Every supported system draws themed controls; only the classic scheme turns them off.
    return ReadAppearanceScheme() != QLatin1String("Windows Standard");
}

bool IsVistaThemedAppearance()
{
    return IsThemedAppearance();
}

COLORREF GetDarkThemeColor(int index)
{
    // The unskinned build and the DDE server show the user's system colours instead.
    COLORREF system = 0;
    if (ReadSystemColor(index, system)) return system;
    switch (index) {
    case 5: return 0x181818;  // window background
    case 7: return 0xE6E6E6;  // menu text
    case 8: return 0xE6E6E6;  // window text
    case 13: return 0xC67200; // selection highlight
    case 15: return 0x2D2D2D; // button face
    case 16: return 0x1E1E1E; // button shadow
    case 17: return 0x808080; // grey text
    case 18: return 0xE6E6E6; // button text
    case 20: return 0x3C3C3C; // button highlight
    case 22: return 0x3C3C3C; // 3-D light
    default: return 0xFFFFFF;
    }
}
