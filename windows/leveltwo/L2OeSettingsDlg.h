#pragma once
// CL2OeSettingsDlg (dialog 282, "Level II Order Entry Settings"): the Level II window's own order
// defaults, the order entry windows' shared dialog on this window's form: its "Price" check is 2041
// and it has no preference fields.
#include "controls/OeSettingsDlg.h"

class CL2OeSettingsDlg : public COeSettingsDlg {
public:
    static constexpr UINT TemplateId = 282;
    static constexpr int IdPriceDef = 2041;
    static CForm LevelTwoForm();
    explicit CL2OeSettingsDlg(CWnd* parent = nullptr, const CSettingsStore* settings = nullptr)
        : COeSettingsDlg(parent, settings, LevelTwoForm())
    {
    }
};
