#pragma once
// CAlertListSettingsDlg<Columns, Colours>: the settings dialog of a market alert list (the Imbalance
// Monitor's, Exchange Alerts'): its column check list and colour buttons (AlertsShared's), and the
// list font, chosen in place and described beside its button. OK takes the columns and colours into
// the members.
#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <span>

#include "controls/FontChoice.h"
#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platform/Resources.h"
#include "platformgui/Dialog.h"
#include "windows/alerts/AlertsShared.h"

template <int Columns, int Colours> class CAlertListSettingsDlg : public CDialog {
public:
    static constexpr int ColumnCount = Columns;

    void OnFont()
    {
        if (!FontChoice::Choose(this, m_font, s_fontDialog)) return;
        m_fontChosen = true;
        OnFontChosen();
        ShowFontText();
    }

    // In: the window's; out after OK.
    std::array<COLORREF, Colours> m_colours{}; // the view's order
    std::array<QString, Columns> m_headings;   // in display order
    std::array<bool, Columns> m_shown{};
    QFont m_font;
    bool m_fontChosen = false; // out: a font was chosen
    // Tests answer the font dialog here.
    static inline std::function<bool(const QFont& from, QFont& chosen)> s_fontDialog;

protected:
    // The dialog's controls: the column list, the colour buttons (with their defaults), the font
    // button and its description, and the colour buttons' "Default" text.
    struct CControls {
        UINT columns;
        std::span<const AlertsShared::CColourControl> colours;
        UINT font;
        UINT fontText;
        UINT defaultText;
    };
    CAlertListSettingsDlg(UINT dialog, CWnd* parent, const CControls& controls)
        : CDialog(dialog, parent), m_controls(controls)
    {
        AlertsShared::PlaceColumnsAndColours(m_placed, this, m_controls.columns, m_controls.colours);
        MapCommand(m_controls.font, [this] { OnFont(); });
    }

    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        AlertsShared::ShowColumnsAndColours(*this, m_controls.columns, m_headings, m_shown, m_controls.colours,
                                            m_colours.data(), LoadResString(m_controls.defaultText));
        ShowFontText();
        return true;
    }
    // The columns and colours the trader left, into the members.
    void TakeColumnsAndColours()
    {
        AlertsShared::TakeColumnsAndColours(*this, m_controls.columns, m_shown, m_controls.colours, m_colours.data());
    }
    void ShowFontText() { SetDlgItemText(m_controls.fontText, DescribeFont(m_font)); }
    // The font's description in the dialog's words.
    virtual QString DescribeFont(const QFont& font) const = 0;
    // After a font was chosen, before its description shows.
    virtual void OnFontChosen() {}

    const CControls m_controls;

private:
    PageUtil::CPlacedControls m_placed;
};
