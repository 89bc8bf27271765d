#pragma once
// CAcctValuesView: the Account Values window's form: the account box, the two one-row lists (the
// account's values and its position values, texts supplied on demand) and the limit bar with the
// amounts used and left. It reads the account's record and aggregate from the data cache at every
// refresh and keeps its settings (font, columns, account) in the window's section.
#include <QColor>
#include <QFont>
#include <array>
#include <functional>
#include <memory>

#include "controls/EditCombos.h"
#include "controls/FixedListCtrl.h"
#include "controls/JuxHeaderCtrl.h"
#include "controls/JuxStatic.h"
#include "platformgui/Static.h"
#include "platformgui/View.h"
#include "windows/positions/AcctValuesCells.h"

class CAcctValuesFrame;
class CItemInfo;

// One of the two lists: a virtual list of one row whose texts and colours the view supplies.
class CAvList : public CFixedListCtrl {
public:
    CAvList();
    CJuxHeaderCtrl& Header() { return *m_header; }
    std::function<QString(int column)> m_text;
    std::function<QColor(int column)> m_colour; // invalid: the list's text colour

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;

private:
    std::unique_ptr<CJuxHeaderCtrl> m_header;
};

class CAcctValuesView : public CFormView {
public:
    CAcctValuesView();

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    void OnInitialUpdate() override;

    // The account box's text becomes the account shown; its aggregate is looked up in the cache.
    void SelectAccount();
    // Repaints both lists and renews the bar and its texts.
    void Refresh();
    // The account list is being replaced: nothing is shown until an account is selected again.
    void ForgetAggregate();
    void FillAccounts();
    void LoadSettings();
    // Into the frame's current section.
    void SaveSettings();
    void SetupColumns();
    void CollectColumns();
    void ArrangeControls();
    // "Settings...": the column choice; after OK the columns follow and the settings are saved.
    void OnSettings();
    // Unticked columns hidden, a ticked hidden column back at 90.
    void ApplyShownColumns(const std::array<bool, AcctValues::AcctColumnCount>& acct,
                           const std::array<bool, AcctValues::PosColumnCount>& pos);

    const QString& Account() const { return m_account; }
    // The shown account's aggregate, looked up in the cache at every use (the cache may replace it).
    const CItemInfo* Aggregate() const;
    CAcctCombo& AccountBox() { return m_accountBox; }
    CAvList& AcctList() { return m_acctList; }
    CAvList& PosList() { return m_posList; }
    const AcctValues::Bar& CurrentBar() const { return m_bar; }
    // The window width that shows the shown columns of both lists whole.
    int ColumnsWidth() const;
    QString LimitLabelText() const { return m_limitLabel.GetWindowText(); }
    QString UsedText() const { return m_used.GetWindowText(); }
    QString LeftText() const { return m_left.GetWindowText(); }
    // The bottom of the position values list in the view's coordinates (the window's fixed height).
    int ListsBottom() const;

    static constexpr QColor BackColour{24, 24, 24};
    static constexpr QColor TextColour{230, 230, 230};
    static constexpr QColor PositiveColour{64, 255, 64};
    static constexpr QColor NegativeColour{255, 72, 72};

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    bool OnCtlColor(CWnd* pChild, UINT nCtlColor, CTLCOLOR* pColors) override;
    void OnRButtonDown(UINT nFlags, QPoint point) override;
    void OnRButtonUp(UINT nFlags, QPoint point) override;
    void OnMouseMove(UINT nFlags, QPoint point) override;

private:
    void ApplyFont();
    QString NotApplicable() const;
    void StretchLastColumns();

    CAcctValuesFrame* m_frame = nullptr;
    CAcctCombo m_accountBox;
    CAvList m_acctList;
    CAvList m_posList;
    CStatic m_accountLabel;
    CStatic m_limitLabel;
    CStatic m_used;
    CStatic m_left;
    CGradStatic m_barCtrl;
    QString m_account;
    bool m_forgotten = false; // the account list was reset: nothing shown until an account is chosen
    AcctValues::Bar m_bar;
    QFont m_font;
    bool m_hasFont = false;
    std::array<int, 10> m_acctWidths{};
    std::array<int, 10> m_acctOrder{};
    std::array<int, 8> m_posWidths{};
    std::array<int, 8> m_posOrder{};
    bool m_columnsReady = false;
};
