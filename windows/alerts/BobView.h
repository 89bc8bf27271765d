#pragma once
// CBOBView: the book of brokers' form (the symbol box, the broker field and the broker's name)
// above the grid of its rows. Symbol mode shows one row per broker of the symbol, broker mode one
// per symbol the broker traded; the grid always holds the twelve columns, the mode hiding Symbol
// (symbol mode) or Broker Name and Code (broker mode).
#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "app/frames/JuxColumn.h"
#include "controls/SymbolDragList.h"
#include "platform/ColorRef.h"
#include "platformgui/ListCtrl.h"
#include "platformgui/View.h"
#include "windows/alerts/BobRows.h"

class CBOBFrame;
class CSymbolDropHandler;
class CComboBox;
class CJuxHeaderCtrl;
class CQuoteMsg;
class CQuoteRplyMsg;

class CBOBGrid : public CListCtrl {
public:
    explicit CBOBGrid(CBobRows& rows);
    ~CBOBGrid() override;
    bool Create(CWnd* parent, UINT id);
    CJuxHeaderCtrl* Header() const { return m_header.get(); }
    COLORREF m_back = RGB(24, 24, 24), m_text = RGB(230, 230, 230);
    // The text a left drag out of the rows carries (none: no drag).
    std::function<QString()> m_dragText;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;
    bool OnDragMouse(UINT message, QPoint point, Qt::KeyboardModifiers mods) override;

private:
    CBobRows& m_rows;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    CDragStart m_dragStart;
};

class CBOBView : public CFormView {
public:
    explicit CBOBView(CBOBFrame& frame);
    ~CBOBView() override;

    void OnInitialUpdate() override;
    CBOBGrid& Grid() { return m_grid; }
    CBobRows& Rows() { return m_rows; }
    CComboBox* SymbolBox() const;
    // The message is for the control of that id (or a part of it, as a combo box's edit field).
    bool IsForControl(const MSG& msg, UINT id) const;
    QString SymbolBoxText() const;
    QString BrokerFieldText() const;
    bool SymbolMode() const { return m_rows.SymbolMode(); }
    const QString& SymbolText() const { return m_symbol; }
    const QString& BrokerText() const { return m_broker; }

    // A symbol (empty: the box's text) loaded in symbol mode; the broker field's code in broker mode.
    void SetSymbol(const QString& text);
    void SetBroker();
    void ClearAll();
    void OnBookOfBrokersReply(CQuoteRplyMsg& reply);
    void OnQuoteMessage(const CQuoteMsg& msg);
    void SubscribeBrokerSymbols(bool subscribe);
    void RefreshBrokerNames();
    void Resort();
    void Repaint();
    void SortByColumn(int column);
    void OnDoubleClick(int item);

    // ---- columns and what leaves the grid
    void ApplyColumns();
    void RememberColumns();
    // The heading line and one line per row with a selected cell (all rows when all), the shown
    // columns in display order, tab-separated, "\r\n" after each line.
    QString BuildCopyText(bool all) const;
    void CopySelection();
    void SelectAll();
    // The export of the rows as UTF-16LE text; false (and the message) when the file cannot be made.
    bool ExportToFile(const QString& path, bool all);
    void RunExport(bool all);
    static QString Heading(int column);
    // A drag out of the rows: symbol mode the copy text of the selected rows, broker mode a symbol
    // drag of their symbols; empty with nothing selected.
    QString BuildDragText() const;
    // A drag of the loaded symbol from its box (empty without one).
    QString SymbolDragText() const;
    // A dropped symbol drag loads its symbol; false when it names none.
    bool DropSymbols(const CSymbolDragList& list);
    CSymbolDropTarget* DropTarget() const;

    void LoadSettings(const QString& section, const QString& file);
    void SaveSettings(const QString& section, const QString& file);
    void ApplyColours();
    // The settings dialog; on OK its colours, font and columns are applied and the section written.
    void RunSettings();
    // The symbol box in the highlight colour while its text is not the loaded symbol.
    void UpdateSymbolLook();
    bool SymbolLooksLoaded() const { return m_symbolLook == 1; }

    std::array<CJuxColumn, CBobRows::ColumnCount> m_columns; // display order: type and width (0: hidden)
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    bool m_hasFont = false;
    QFont m_font;

protected:
    void OnSize(UINT type, int cx, int cy) override;
    // Enter in the symbol box loads the symbol, in the broker field the broker.
    bool PreTranslateMessage(MSG* pMsg) override;

private:
    void Layout();
    // A left press in the symbol box's field and a move: the loaded symbol dragged out.
    bool DragFromSymbolBox(const MSG& msg);
    CBOBFrame& m_frame;
    CBobRows m_rows;
    CBOBGrid m_grid;
    QString m_symbol, m_broker;
    bool m_brokerSymbolsSubscribed = false;
    int m_symbolLook = -1; // 1 loaded, 0 not, -1 not yet painted
    std::unique_ptr<CSymbolDropHandler> m_drop;
    CDragStart m_boxDrag;
};
