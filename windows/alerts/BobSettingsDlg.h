#pragma once
// CBOBSettingsDlg: the book of brokers' back and text colours, grid font and columns. The columns
// are listed in the grid's display order; Symbol, Broker Name and Broker Code are always kept (the
// mode decides whether they show). OK leaves the choices in the members; Cancel changes nothing.
#include <QFont>
#include <QString>
#include <array>
#include <functional>

#include "app/frames/JuxColumn.h"
#include "controls/PageUtil.h"
#include "platform/ColorRef.h"
#include "platformgui/Dialog.h"
#include "windows/alerts/BobRows.h"

class CBOBSettingsDlg : public CDialog {
public:
    explicit CBOBSettingsDlg(CWnd* parent);

    void OnFont();
    void OnRestoreDefaults();
    static QString FontText(const QFont& font);

    COLORREF m_back = RGB(24, 24, 24), m_text = RGB(230, 230, 230);
    // In display order: the type, and the width (0 hidden); OK gives a checked one that was hidden 70.
    std::array<CJuxColumn, CBobRows::ColumnCount> m_columns;
    bool m_hasFont = false;
    QFont m_font, m_defaultFont;
    static std::function<bool(const QFont& from, QFont& chosen)> s_fontDialog;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void ShowFontText();
    PageUtil::CPlacedControls m_placed;
};
