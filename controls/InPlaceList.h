#pragma once
// CInPlaceList: the drop-down editor of a grid's combo cells, opened dropped down over the cell
// with the cell's text chosen. Its edit field CComboEdit (the box's edit child, id 1001) filters
// by the list's mode: a quantity (digits and the letters F, M, H, K) or a price (whole, decimal
// and fractional prices; the arrow keys step the price, an offset price "(Bid) + .05" too; the
// letters A, B, C, L, M and P choose "(Ask)", "(Bid)", "MKT CLO", "(Last)", "MKT" and "PEG").
// It ends as every grid editor does (Tab, Return, Escape, a choice, a loss of focus) with
// GVN_ENDLABELEDIT to the grid; Escape chooses the starting text again first.
#include <QRect>
#include <QStringList>

#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"

class CInPlaceList;

// The price options of a price combo: its steps (Up and Down, Left and Right, each also with Shift),
// whether its price can be stepped and whether it may go below zero. The price cell keeps them and
// hands them to the edit field of its list.
class CPriceComboOptions {
public:
    void SetStep(double step) { m_dStep = step; }
    double GetStep() const { return m_dStep; }
    void SetSideStep(double step) { m_dSideStep = step; }
    double GetSideStep() const { return m_dSideStep; }
    void SetShiftStep(double step) { m_dShiftStep = step; }
    double GetShiftStep() const { return m_dShiftStep; }
    void SetShiftSideStep(double step) { m_dShiftSideStep = step; }
    double GetShiftSideStep() const { return m_dShiftSideStep; }
    void SetEditable(bool editable) { m_bEditable = editable; }
    bool GetEditable() const { return m_bEditable; }
    void SetAllowNegative(bool allow) { m_bAllowNegative = allow; }
    bool GetAllowNegative() const { return m_bAllowNegative; }
    void SetPriceOptions(const CPriceComboOptions& options) { *this = options; }

protected:
    double m_dStep = 0.01;
    double m_dSideStep = 0;
    double m_dShiftStep = 0;
    double m_dShiftSideStep = 0;
    bool m_bEditable = true;
    bool m_bAllowNegative = false;
};

class CComboEdit : public CJuxEdit, public CPriceComboOptions {
public:
    CComboEdit() : CJuxEdit(false, true) {}


    // Steps the price up (direction above 0) or down by the step that vertical and shift choose.
    void StepPrice(int direction, bool vertical, bool shift);

    // Whether a price field takes a character typed into text with the selection s..e.
    static bool PriceCharAccepted(const QString& text, int s, int e, UINT ch, bool allowNegative);
    // The letters a price field hands to its list.
    static bool IsPriceWordLetter(UINT ch);

    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    CInPlaceList* List() const;
    bool PriceKey(UINT nChar);

};

class CInPlaceList : public CComboBox {
public:
    enum Mode { ModePlain = 0, ModePrice = 1, ModeQty = 2 };

    // The window is made with style | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_AUTOHSCROLL.
    CInPlaceList(CWnd* pParent, const QRect& rect, quint32 style, UINT nID, int nRow, int nCol, COLORREF crFore,
                 COLORREF crBack, const QStringList& items, const QString& initText, UINT nFirstChar, int mode);
    ~CInPlaceList() override;

    // Sends the end notification and closes the list (posted; it then deletes itself).
    void FinishEdit();
    // The width of the open list: the widest choice with a scroll bar and one "0" more, at most 200.
    int ComputeDropWidth() const;

    CComboEdit& GetComboEdit() { return m_edit; }
    // The edit field, or null for a list-only style.
    CComboEdit* GetEditField();
    int GetMode() const { return m_nMode; }
    UINT GetLastKey() const { return m_nLastKey; }
    bool IsListStyle() const;
    void SetKeySeen() { m_bKeySeen = true; }

    bool PreTranslateMessage(MSG* pMsg) override;

    static constexpr int DropLines = 20;
    static constexpr int MaxDropWidth = 200;

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    friend class CComboEdit;
    void EndByKey(UINT key);
    void ChooseText(const QString& text);
    bool HasFocusInside() const;
    void ApplyDropWidth();

    CComboEdit m_edit;
    int m_nNumLines = DropLines;
    QString m_sInitText;
    int m_nRow;
    int m_nCol;
    UINT m_nLastKey = 0;
    bool m_bExitOnArrows = false;
    bool m_bKeySeen = false;
    int m_nMode;
    bool m_bFinished = false;
};
