#pragma once
// CLocateView: the Locate Monitor's form (quantity, symbol, account, destination, Send) and the
// list of the locate orders under it, whose texts come from the rows (CLocateRows) as it paints.
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "controls/EditCombos.h"
#include "controls/QtyEdit.h"
#include "controls/SymbolDragList.h"
#include "controls/ReportPrint.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/View.h"
#include "windows/alerts/LocateRows.h"

class CComboBox;
class CJuxHeaderCtrl;
class CLocateFrame;

class CLocateList : public CListCtrl {
public:
    explicit CLocateList(CLocateRows& rows);
    ~CLocateList() override;
    bool Create(CWnd* parent, UINT id);
    CJuxHeaderCtrl* Header() const { return m_header.get(); }
    // The header's arrow on the rows' sort column and direction.
    void ShowSort();
    // The text a drag of the selected rows carries (the copy text).
    std::function<QString()> m_dragText;
    static constexpr COLORREF GridColour = 0x2D2D2D;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods) override;

private:
    // Each row framed and its columns parted, in the grid colour.
    void PaintGridLines(QPainter& p, const QRect& row);
    CLocateRows& m_rows;
    CDragStart m_dragStart;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
};

class CLocateView : public CFormView {
public:
    explicit CLocateView(CLocateFrame& frame);
    ~CLocateView() override;

    void OnInitialUpdate() override;
    CLocateList& List() { return m_list; }
    CLocateRows& Rows() { return m_rows; }

    // ---- the form
    void FillAccounts();
    void FillDestinations();
    // Checks and sends the request; false when refused or not connected.
    bool Send();
    CComboBox* Combo(UINT id) const;
    CSymbolCombo& SymbolBox() { return m_symbol; }
    // One click of the quantity's spin (up above 0): the quantity stepped by the order-entry step.
    void StepQuantity(int delta);
    CLocateRequest FormValues() const;
    void SetFormValues(const CLocateRequest& values);

    // ---- the list
    void LoadRows();
    void ApplyUpdate(const COrderUpdateMsg& update, COrderUpdateItem* cached);
    void DetachRows();
    void SortBy(int column);
    int SelectedRow() const;
    QString SelectionText() const;
    void CopySelection();
    void SelectAll();
    void OpenHistory();
    // The list's context menu (History) at a screen point, for the frame.
    void ShowRowMenu(QPoint at);
    ReportPrint::CReport MakeReport(bool selection) const;
    void BuildColumns();

    void LoadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file);

    std::array<int, CLocateRows::DataColumns> m_widths{64, 76, 56, 64, 80, 60, 60, 60, 60};
    std::array<int, CLocateRows::DataColumns> m_order{0, 1, 2, 3, 4, 5, 6, 7, 8};

protected:
    void OnSize(UINT type, int cx, int cy) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // A double click on the form: the selected locate's history.
    void OnLButtonDblClk(UINT flags, QPoint point) override;

private:
    void Layout();
    // The selected and the focused rows, taken before the rows change.
    struct CMarks {
        std::vector<const CLocateRow*> selected;
        const CLocateRow* focused = nullptr;
    };
    CMarks TakeMarks() const;
    // The list told of the rows' new count and order; the marked rows stay selected (and focused)
    // where they went: a row added at the top, one removed, a sort, a detach.
    void RefreshList(const CMarks& marks);
    void RefreshList();
    CLocateFrame& m_frame;
    CLocateRows m_rows;
    CLocateList m_list;
    CQtyEdit m_qty;
    CSymbolCombo m_symbol;
};
