#pragma once
// CMdxSettingsDlg: the Exchange Alerts settings: which columns show, the four list colours, live
// sorting and the list font. OK leaves the choices in the members for the window to apply.
#include <QFont>
#include <QString>

#include "windows/alerts/AlertListSettingsDlg.h"

// Its colours: background, text, buy text, sell text.
class CMdxSettingsDlg : public CAlertListSettingsDlg<10, 4> {
public:
    CMdxSettingsDlg(CWnd* parent);

    void OnRestoreDefaults();
    // "%s %d pt", then " Bold" and " Italic" as the font has them.
    static QString FontText(const QFont& font);

    bool m_liveSort = false;
    QFont m_defaultFont;
    // Out: the defaults were restored (the program's font again).
    bool m_fontRestored = false;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    QString DescribeFont(const QFont& font) const override { return FontText(font); }
    void OnFontChosen() override { m_fontRestored = false; }
};
