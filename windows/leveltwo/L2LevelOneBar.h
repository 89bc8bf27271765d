#pragma once
// CLevelOneDlgBar: the Level II window's Level I bar (dialog bar 206, id 501): the symbol box and the symbol's Level I
// quote fields.
#include <QString>

#include "controls/EditCombos.h"
#include "controls/JuxStatic.h"
#include "platform/ColorRef.h"
#include "platformgui/DialogBar.h"

class CLevelTwoFrame;

class CLevelOneDlgBar : public CDialogBar {
public:
    CLevelOneDlgBar() = default;
    ~CLevelOneDlgBar() override = default;

    bool Create(CLevelTwoFrame* frame);
    CSymbolCombo& SymbolBox() { return m_cboSymbol; }
    QString SymbolText() const { return m_cboSymbol.GetWindowText().trimmed().toUpper(); }

    // Empties the change, volume, high and low fields.
    void ClearQuoteFields();
    // The tick image of the view's quote row: 'U' up, 'D' down, '?' without a row.
    void UpdateTickImage();
    // The change field: green after an up-tick, dark red after a down-tick, else the plain colours.
    void UpdateChangeColors();
    void RefreshTick();
    // The quote line's values.
    void SetFields(const QString& change, const QString& volume, const QString& low, const QString& high);
    // The volume field's text at its left edge, or else at its right edge ([OES-LevelTwo] LeftAlignVol).
    void AlignVolume(bool left);
    // The symbol box's colours: typed text that is not the shown symbol, quick mode, or plain.
    void UpdateSymbolColours();
    CJuxStatic& Field(UINT id);
    // The view's quote comes from a bridge whose feed is down: the fields are drawn grey.
    bool IsStale() const;

    bool PreTranslateMessage(MSG* pMsg) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, bool bDisableIfNoHndler) override;

protected:
    CLevelTwoFrame* m_frame = nullptr;

private:
    CJuxStatic m_stcVolume, m_stcLow, m_stcHigh, m_stcChange, m_stcTick, m_stcValue1, m_stcValue2;
    CJuxStatic m_stcLowCaption, m_stcHighCaption;
    CSymbolCombo m_cboSymbol;
    char16_t m_chTick = 0;
    COLORREF m_clrSymbolBack = 0, m_clrSymbolText = 0;
    COLORREF m_clrChangeBack = 0, m_clrChangeText = 0;
};
