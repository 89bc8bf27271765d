#pragma once
// CMdxSettingsDlg: the Exchange Alerts settings: which columns show, the four list colours, live
// sorting and the list font. OK leaves the choices in the members for the window to apply.
#include <QFont>
#include <array>
#include <functional>

#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platformgui/Dialog.h"

class CMdxSettingsDlg : public CDialog {
public:
    static constexpr int ColumnCount = 10;
    CMdxSettingsDlg(CWnd* parent);

    void OnFont();
    void OnRestoreDefaults();
    // "%s %d pt", then " Bold" and " Italic" as the font has them.
    static QString FontText(const QFont& font);

    // In: the window's; out after OK.
    std::array<COLORREF, 4> m_colours{}; // background, text, buy text, sell text
    std::array<QString, ColumnCount> m_headings;
    std::array<bool, ColumnCount> m_shown{};
    bool m_liveSort = false;
    QFont m_font;
    QFont m_defaultFont;
    // Out: a font was chosen; the defaults were restored (the program's font again).
    bool m_fontChosen = false;
    bool m_fontRestored = false;
    // Tests answer the font dialog here.
    static std::function<bool(const QFont& from, QFont& chosen)> s_fontDialog;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    PageUtil::CPlacedControls m_placed;
};
