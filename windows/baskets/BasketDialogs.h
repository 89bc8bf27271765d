#pragma once
// The basket window's definition dialogs: the basket editor ("Edit Basket": name, index settings,
// multiplier, delta and the rows), the basket name asked for a dropped list, and the row editor
// ("Edit"/"Add": one stock row). Rows keep their texts as codes (BasketText); the dialogs show
// them in the language loaded.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "controls/EditCombos.h"
#include "controls/ListCombos.h"
#include "controls/PriceSpinCombo.h"
#include "core/trading/BasketFile.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/ListCtrl.h"

class CBasketFrame;

class CBasketTemplatesDlg : public CDialog {
public:
    explicit CBasketTemplatesDlg(CBasketFrame& frame);

    // Set before the dialog runs: the definition edited, or a new one proposed (not yet in the
    // window; the dialog hands it to the window at its first store).
    CTemplate* m_edited = nullptr;
    std::unique_ptr<CTemplate> m_proposed;

    bool OnInitDialog() override;
    void OnOK() override;
    // Takes the fields into the window's definition; false (with the message) when refused.
    bool StoreBasket();
    // "Save": stores and writes the basket; the dialog stays open.
    void SaveBasket();

    // ---- rows
    void AddRow(const CTemplateItem& item);
    void EditRow(int row);
    void DeleteRow(int row);
    void DeleteAllRows();
    int RowCount() const { return m_list.GetItemCount(); }
    const CTemplateItem& RowItem(int row) const;
    CListCtrl& List() { return m_list; }
    int SelectedRow() const;
    // The Delta and Mult spins.
    void StepDelta(int delta);
    void StepMult(int delta);
    // A heading click: the same column again reverses the order, another sorts ascending.
    void SortByColumn(int column);
    int SortColumn() const { return m_sortColumn; }

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool PreTranslateMessage(MSG* pMsg) override;

private:
    void ShowRow(int row);
    void Refuse(UINT text, bool selectName);
    void RunAdd();
    void SortRows();
    // The list follows the dialog's size and the buttons its right edge (OK and Cancel its bottom),
    // each at the distance the resource gives it.
    void LayOut();

    CBasketFrame& m_frame;
    CListCtrl m_list;
    CComboBox m_indexType;
    CDoubleEdit m_delta;
    CDoubleEdit m_mult;
    std::vector<std::unique_ptr<CTemplateItem>> m_rows; // the list's rows' items, by item data
    int m_sortColumn = -1;
    bool m_ascending = false;
    // The resource's distances: the list's right and bottom margins, the buttons' from the right
    // edge, OK's and Cancel's tops from the bottom; set at opening.
    bool m_laidOut = false;
    int m_listRight = 0, m_listBottom = 0, m_buttonsRight = 0, m_okBottom = 0, m_cancelBottom = 0;
};

class CTemplateNameDlg : public CDialog {
public:
    explicit CTemplateNameDlg(CBasketFrame& frame);
    QString m_name;
    void OnOK() override;

private:
    CBasketFrame& m_frame;
};

class CBasketAddEditDlg : public CDialog {
public:
    explicit CBasketAddEditDlg(CWnd* parent);

    // The row edited (codes); after OK the values taken.
    CTemplateItem m_item;
    // Add mode: every OK hands the row to this and the dialog stays open for the next.
    std::function<void(const CTemplateItem&)> m_onAdd;

    bool OnInitDialog() override;
    void OnOK() override;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnIdleUpdateCmdUI(WPARAM wParam) override;

private:
    void UpdateSideColours();
    void UpdatePriceTypeState();
    void ApplyPriceTypeRule();
    QString Code(int id) const;

    CBuySellCombo m_side;
    CPriceSpinCombo m_qty;
    CAcctCombo m_acct;
    CDestCombo m_dest;
    CTifCombo m_tif;
    CPriceSpinCombo m_price;
    CComboBox m_priceType;
    CPriceSpinCombo m_stopPrice;
    CQtyCombo m_displayQty;
};
