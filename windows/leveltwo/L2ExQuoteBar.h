#pragma once
// CL2ExQuoteBar: the extended quote line of the Level II window (dialog bar 351, id 507): clearing price and imbalances.
#include <QString>

#include "controls/JuxStatic.h"
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;
class CMdxInfo;

class CL2ExQuoteBar : public CDialogBar {
public:
    CL2ExQuoteBar() = default;
    ~CL2ExQuoteBar() override = default;

    bool Create(CLevelTwoFrame* frame);
    void Clear();
    // The imbalance record's quantities (null: empty); above 0 in light blue, below 0 in red.
    void ShowCurrentImbalance(const CMdxInfo* record);
    void ShowRegulatoryImbalance(const CMdxInfo* record);
    void ShowClearPrice(const CMdxInfo* record, int decimals);
    void ShowOpenPrice(const QString& text);
    CJuxStatic& Cell(UINT id);
    // The text and colour of a signed imbalance quantity.
    static QString ImbalanceText(qint32 quantity, COLORREF& colour);

protected:
    CLevelTwoFrame* m_frame = nullptr;

private:
    void ShowImbalance(CJuxStatic& cell, const CMdxInfo* record, bool regulatory);
    CJuxStatic m_current, m_regulatory, m_clear, m_open;
};
