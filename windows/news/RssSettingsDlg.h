#pragma once
// CRssSettingsDlg ("RSS Settings"): the item columns shown, the three panes' colours, the channel
// and item fonts, bold or italic unread entries, the refresh interval and the days items stay
// in the cache. The window hands its values in and takes them back after OK.
#include <QFont>
#include <array>
#include <functional>

#include "controls/PageUtil.h"
#include "platformgui/CheckListBox.h"
#include "platformgui/Dialog.h"

class CRssSettingsDlg : public CDialog {
public:
    static constexpr int MaxCacheDays = 14;
    explicit CRssSettingsDlg(CWnd* parent = nullptr);

    COLORREF m_channelText = 0, m_channelBack = 0, m_itemText = 0, m_itemBack = 0, m_previewText = 0, m_previewBack = 0;
    int m_unreadStyle = 0;
    int m_refreshIndex = 2;
    int m_cacheDays = 5;
    QFont m_defaultFont, m_channelFont, m_itemFont;
    std::array<bool, 4> m_shown{true, true, true, true};
    // The font chooser ("..."); tests answer in its place.
    static std::function<bool(QFont& font, QWidget* parent)> s_chooseFont;
    // "%s %d pt" with " Bold" and " Italic".
    static QString FontText(const QFont& font);
    void RestoreDefaults();
    // The cache-days spin's step into its edit (true when the notification was the spin's).
    static bool StepCacheSpin(CDialog& dlg, int editId, int spinId, LPARAM lParam, LRESULT* pResult);
    // The edit's days when they lie in 0 to 14; otherwise the message under the caption and false.
    static bool TakeCacheDays(CDialog& dlg, int editId, const QString& caption, int& days);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void ChooseFont(QFont& font, int textId);
    CCheckListBox m_columns;
    PageUtil::CPlacedControls m_placed;
};
