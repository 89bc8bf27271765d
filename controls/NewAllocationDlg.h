#pragma once
// The Allocate dialog (CNewAllocationDlg): executions summed into original positions (upper
// list) are split over new trades (lower list) entered by hand (CAddAllocDlg) or from a
// template, and sent as one trade allocation request for options and one for the rest. Its
// switches: CAllocSettingsDlg. Opened by the position summary and the trading monitor:
//     CNewAllocationDlg dlg(nullptr);
//     dlg.SetOwnerFrame(frame);
//     dlg.SetTrades(trades);
//     DoModalDialog(dlg);
// The executions stay the cache's; the reply comes back to the owner frame.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "controls/AllocationIds.h"
#include "controls/AllocationModel.h"
#include "controls/EditCombos.h"
#include "controls/ListCombos.h"
#include "controls/PriceEdit.h"
#include "controls/QtyEdit.h"
#include "platformgui/Dialog.h"
#include "platformgui/UpDown.h"

class CBaseFrame;
class CListCtrl;

class CNewAllocationDlg : public CDialog {
public:
    static constexpr UINT TemplateId = AllocationIds::IddNewAllocation;
    enum Controls {
        IdOriginalList = AllocationIds::IdcAllocOriginalList,
        IdNewList = AllocationIds::IdcAllocNewList,
        IdOriginalTotal = AllocationIds::IdcAllocOriginalTotal,
        IdAllocatedTotal = AllocationIds::IdcAllocAllocatedTotal,
        IdSettings = AllocationIds::IdcAllocSettings,
        IdAdd = AllocationIds::IdcAllocAdd,
        IdEdit = AllocationIds::IdcAllocEdit,
        IdDelete = AllocationIds::IdcAllocDelete,
        IdDeleteAll = AllocationIds::IdcAllocDeleteAll,
        IdEditTemplate = AllocationIds::IdcAllocEditTemplate,
        IdLoadTemplate = AllocationIds::IdcAllocLoadTemplate,
    };

    explicit CNewAllocationDlg(CWnd* pParent = nullptr);
    ~CNewAllocationDlg() override;

    // The window that asks: the dialog's icon and the requester of what it sends (may be null).
    void SetOwnerFrame(CBaseFrame* frame) { m_pOwnerFrame = frame; }
    // The executions to allocate, in the opener's order. The dialog works on copies: the cache may
    // let an execution go while the dialog is open.
    void SetTrades(const std::vector<CTradeUpdateItem*>& trades);

    bool OnInitDialog() override;
    void OnOK() override;

    // ---- what the companion dialogs and the templates call
    void AddAllocation(const Allocation::CLineValues& values);
    double AveragePrice(const QString& sideText, const QString& symbol) const;
    int RemainingQuantity(const QString& sideText, const QString& symbol) const;
    QString CommonDestination() const;
    bool CheckTotals();
    void UpdateAllocatedTotal();
    void UpdateOriginalTotal();
    // Replaces the new trades by the template at the template path applied to every position.
    void ApplyTemplate(const QString& destination);
    bool ApplyTemplateToPosition(const CAllocPositionRow& row, const QString& destination);

    // ---- state
    Allocation::CSwitches m_switches;
    QString m_templatePath;
    int m_priceDecimals = 4;
    // The names of the server's commission schedules, collected when the dialog opens.
    QStringList m_commScheduleNames;
    const std::vector<CTradeUpdateItem*>& Trades() const { return m_trades; }
    std::vector<const CAllocPositionRow*> Rows() const;
    std::vector<const CTradeAllocItem*> Lines() const;
    // The selected line of the lower list (-1: none or several).
    int SelectedLine() const;
    int SelectedRow() const;
    QString PriceText(double price) const;

    // The settings dialog, the line dialog and the template dialogs, by their buttons.
    void OnSettings();
    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnDeleteAll();
    void OnEditTemplate();
    void OnLoadTemplate();

protected:
    void OnSize(UINT nType, int cx, int cy) override;

private:
    CListCtrl* OriginalList() const;
    CListCtrl* NewList() const;
    void SetupLists();
    void SplitBuyToCoverTrades();
    void BuildOriginalPositions();
    void FillCommScheduleNames();
    void ShowLines();
    void ShowLine(int item);
    void SizeColumns();

    CBaseFrame* m_pOwnerFrame = nullptr;
    std::vector<CTradeUpdateItem*> m_trades;
    std::vector<std::unique_ptr<CTradeUpdateItem>> m_copies;
    std::vector<std::unique_ptr<CAllocPositionRow>> m_rows;
    std::vector<std::unique_ptr<CTradeAllocItem>> m_lines;
};

// "Add Allocation" / "Edit Allocation": one line of the Allocate dialog. In add mode every valid
// "Add" appends a line and the dialog stays open; in edit mode "Change" ends it with IDOK and
// m_values holds the line.
class CAddAllocDlg : public CDialog {
public:
    static constexpr UINT TemplateId = AllocationIds::IddAddAlloc;
    enum Controls {
        IdSide = AllocationIds::IdcAddAllocSide,
        IdSymbol = AllocationIds::IdcAddAllocSymbol,
        IdAccount = AllocationIds::IdcAddAllocAccount,
        IdOpenClose = AllocationIds::IdcAddAllocOpenClose,
        IdQty = AllocationIds::IdcAddAllocQty,
        IdQtySpin = AllocationIds::IdcAddAllocQtySpin,
        IdQtyCalc = AllocationIds::IdcAddAllocQtyCalc,
        IdPrice = AllocationIds::IdcAddAllocPrice,
        IdPriceSpin = AllocationIds::IdcAddAllocPriceSpin,
        IdPriceCalc = AllocationIds::IdcAddAllocPriceCalc,
        IdDest = AllocationIds::IdcAddAllocDest,
        IdBoAcct = AllocationIds::IdcAddAllocBoAcct,
        IdBySchedule = AllocationIds::IdcAddAllocBySchedule,
        IdByRate = AllocationIds::IdcAddAllocByRate,
        IdSchedule = AllocationIds::IdcAddAllocSchedule,
        IdRate = AllocationIds::IdcAddAllocRate,
        IdRateSpin = AllocationIds::IdcAddAllocRateSpin,
        IdType = AllocationIds::IdcAddAllocType,
        IdSolicited = AllocationIds::IdcAddAllocSolicited,
        IdAddButton = AllocationIds::IdcAddAllocAdd,
        IdCloseButton = AllocationIds::IdcAddAllocClose,
    };

    CAddAllocDlg(CNewAllocationDlg* owner, bool addMode);

    // The values the dialog opens with, and on IDOK in edit mode the values entered.
    Allocation::CLineValues m_values;

    bool OnInitDialog() override;
    void OnOK() override;
    // Reads and checks the fields: false (with its box and the focus moved) when one is wrong.
    bool Validate();
    // The station's accounts, destinations and back-office accounts offered; by default the
    // global lists.
    QStringList m_accounts;
    QStringList m_destinations;
    QStringList m_boAccounts;
    bool m_solicitedAllowed = false;

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void OnCommissionChoice();
    void OnCalcQty();
    void OnCalcPrice();
    void Refuse(UINT text, int focusId);

    CNewAllocationDlg* m_pOwner;
    bool m_addMode;
    CBuySellCombo m_side;
    CSymbolCombo m_symbol;
    CAcctCombo m_account;
    CAcctCombo m_boAcct;
    CJuxCombo m_dest;
    CQtyEdit m_qty;
    CPriceEdit m_price;
    CPriceEdit m_rate;
    CSpinButtonCtrl m_qtySpin;
    CSpinButtonCtrl m_priceSpin;
    CSpinButtonCtrl m_rateSpin;
};

// "Allocate Settings": the five switches.
class CAllocSettingsDlg : public CDialog {
public:
    static constexpr UINT TemplateId = AllocationIds::IddAllocSettings;
    explicit CAllocSettingsDlg(CWnd* pParent = nullptr);
    Allocation::CSwitches m_switches;
    bool OnInitDialog() override;
    void OnOK() override;
};

// The lists the allocation dialogs offer: accounts of the station, destinations for equities and
// options (not "*", not type 'A', enabled), distinct back-office accounts, and whether the
// station allows solicited trades.
namespace AllocationLists {
QStringList Accounts();
QStringList Destinations();
QStringList BoAccounts();
bool SolicitedAllowed();
// Fills a dialog's combo box and selects current (or shows it as its text when not listed).
void FillCombo(CWnd* dlg, int id, const QStringList& items, const QString& current);
} // namespace AllocationLists
