#pragma once
// CSwSettingsSheet: the plain property sheet of the stock watch, Level II, position summary, options
// chain and classic algo windows. While the sheet runs modally, each idle pass brings the shown page's
// controls up to date through the page's command-update handlers (its enable rules).
#include <QString>

#include "platformgui/PropertySheet.h"

class CSwSettingsSheet : public CPropertySheet {
public:
    CSwSettingsSheet(UINT captionId, CWnd* pParent = nullptr, int selectPage = 0);
    CSwSettingsSheet(const QString& caption, CWnd* pParent = nullptr, int selectPage = 0);
    ~CSwSettingsSheet() override;

private:
    void MapKickIdle();
};
