#pragma once
// COpenOrdersBar: the Level II window's list of the symbol's open orders (dialog bar 209, id 504),
// newest on top, with cancel (the "x" cell), quick change and history.
#include <QString>
#include <memory>
#include <unordered_map>

#include "platformgui/DialogBar.h"
#include "platformgui/ListCtrl.h"

class CLevelTwoFrame;
class COrderIdMsg;
class COrderUpdateItem;
class COrderUpdateMsg;

// The bar's list: Page Up and Page Down scroll the window's book.
class COoListCtrl : public CListCtrl {
public:
    CLevelTwoFrame* m_frame = nullptr;
    bool PreTranslateMessage(MSG* pMsg) override;
};

class CMenu;
class COpenOrdersBar : public CDialogBar {
public:
    enum Columns { ColCxl, ColSide, ColQty };

    COpenOrdersBar();
    ~COpenOrdersBar() override;
    bool Create(CLevelTwoFrame* frame);

    void AddOrderRow(int recordId);
    int RemoveOrderRow(int recordId);
    void OnOrderUpdate(COrderUpdateMsg* msg, COrderUpdateItem* item);
    void OnOrderIdConfirmed(COrderIdMsg* msg);
    // The cache's open equity orders of the symbol (a new symbol; empty: none).
    void LoadOrders(const QString& symbol);
    // The cache lets go of its equity orders (a new login's list comes): the rows and the
    // book's own-order lines go; once the list is in, the rows are made again from it.
    void OnOrderListReset();
    void OnOrderListLoaded(const QString& symbol);
    void CancelTopOrder();
    void CancelOrder(int recordId);
    void ShowTopOrderHistory();
    void QuickChangeTopOrder();
    void QuickChange(int recordId);
    void RunQuickChange(COrderUpdateItem* order, bool nearBook);
    void ApplyFont();

    // The listed orders, top first; a row holds the order's record id, and its order is looked
    // up (the cache's record, or the bar's own copy) each time.
    int RowCount() const { return m_list.GetItemCount(); }
    COrderUpdateItem* OrderAt(int row) const;
    // The order of the first row shown (the list scrolls one order at a time): what Cancel,
    // Quick Change..., History and a click on the cancel cell act on.
    COrderUpdateItem* TopOrder() const;
    // The text of a cell as drawn ("x" for the cancel cell of an order with leaves).
    QString CellText(int row, int column) const;
    bool IsListed(int recordId) const { return RowOf(recordId) >= 0; }
    COoListCtrl& List() { return m_list; }
    // The context menu's Cancel, Quick Change... and History, enabled as the top row allows them.
    void EnableMenuItems(CMenu& popup) const;

protected:
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool CanCancel(const COrderUpdateItem& order) const;
    static bool CanQuickChange(const COrderUpdateItem& order);
    bool IsDeskOrder(const QString& destination) const;
    void ShowContextMenu(QPoint point);
    void RefreshRow(int row);
    int RowOf(int recordId) const;
    COrderUpdateItem* Find(int recordId) const;
    // The own copies kept while the cache keeps no orders.
    COrderUpdateItem* KeepCopy(const COrderUpdateMsg& msg);

    CLevelTwoFrame* m_frame = nullptr;
    COoListCtrl m_list;
    std::unordered_map<int, std::unique_ptr<COrderUpdateItem>> m_copies; // by record id
    bool m_quickChangeOpen = false;
};
