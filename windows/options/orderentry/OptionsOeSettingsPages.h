#pragma once
// The Options Order Entry window's "Settings..." sheet. Its "Level II" page edits a working copy of
// how the book shows: seconds in the time, auto-sized columns, the specific exchanges highlighted and
// their colours, and the exchanges the window takes quotes from. The view fills the page before the
// sheet runs and takes it back on OK or Apply; the page never touches the settings file.
#include <QStringList>
#include <array>
#include <functional>

#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platformgui/PropertyPage.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeIds.h"

class COptionsOeL2Pg : public CPropertyPage {
public:
    static constexpr COLORREF DefaultSpecBack = RGB(0, 0, 255);
    static constexpr COLORREF DefaultSpecText = RGB(255, 255, 255);

    COptionsOeL2Pg();

    bool m_showSeconds = true;
    bool m_autosizeColumns = false;
    bool m_hiliteSpecific = false;
    COLORREF m_specBack = DefaultSpecBack;
    COLORREF m_specText = DefaultSpecText;
    QStringList m_specificExchanges;
    // In the book's exchange order.
    std::array<bool, OptionsOeExchanges::Count> m_exchanges{};

    // The check box of an exchange of the book's list.
    static UINT ExchangeControl(int exchange);
    void OnRestoreDefaults() override;
    bool OnKillActive() override;

protected:
    bool OnInitDialog() override;

private:
    void ShowValues();
    void ShowSpecState();
    PageUtil::CPlacedControls m_placed;
};

class COptionsOeView;
// Runs the sheet on the view's settings; true after OK. beforeRun lets a test drive the page.
bool RunOptionsOeSettings(COptionsOeView& view, const std::function<void(COptionsOeL2Pg&)>& beforeRun = {});
