#pragma once
// CTopTenView: the Top Ten window's list: twenty rows, one per place of the ranking, drawn from
// the rows' kept texts in the window's colours. Quote traffic only marks rows dirty; the frame's
// quarter-second tick repaints each dirty row once.
#include <QFont>
#include <QPoint>
#include <QString>
#include <functional>
#include <memory>

#include "platformgui/ListCtrl.h"
#include "windows/quotes/TopTenCells.h"
#include "windows/quotes/TopTenRows.h"
#include "windows/quotes/TopTenSettings.h"

class CAlert2Msg;
class CBaseMsg;
class CJuxHeaderCtrl;
class CSymbolDragList;
class CQuoteInfo;
class CQuoteMsg;
class CSwRow;
class QColor;
class QPainter;
class QRect;

class CTopTenView : public CListCtrl {
public:
    CTopTenView();
    ~CTopTenView() override;

    bool Create(CWnd* parent, UINT id);
    CTopTenRows& Rows() { return m_rows; }
    CTopTenSettings& Settings() { return m_settings; }
    const CTopTenSettings& Settings() const { return m_settings; }
    int Decimals() const { return m_format.decimals; }
    const CTopTenFormat& Format() const { return m_format; }

    // Columns from the settings' widths and order, the filler last; the list's colours.
    void BuildColumns();
    void ApplyColours();
    // The widths and display order the trader left in the header, into the settings.
    void ReadColumnLayout();
    // Decimals from the settings and the global precision, the trader's quote settings; every
    // row formatted again.
    void RefreshAllRowTexts(int globalPrecision);
    // The trading-status marks of the row's symbol and exchange, when its market is enabled.
    void LookUpStatusRecord(CSwRow& row);

    // ---- data (no painting)
    void OnQuoteReply(CBaseMsg& reply);
    void OnQuoteUpdate(const CQuoteMsg& msg, CQuoteInfo* item);
    // An exchange alert sets the row's trading-status indicators.
    void OnMarketAlert(const CAlert2Msg& alert);
    void OnPriceAlert(const QString& symbol);
    void CountDownHighlights();
    void RepaintDirtyRows();

    // The selected places, in list order.
    QList<int> SelectedPlaces() const;
    // The symbol of the one selected row with a quote, empty otherwise.
    QString SingleSelectedSymbol() const;
    bool HasSingleQuoteRow() const;
    // The drag text's list: the symbol and the quote's underlying (else the symbol again) of each
    // selected row with a quote.
    CSymbolDragList BuildDragList() const;
    // Drags the selected rows' symbols out; false when there is nothing to drag.
    bool StartSymbolDrag();
    // The column at x of the list's client area, with x from that column's left edge; -1 when none.
    int ColumnAt(int x, int* cellX = nullptr) const;
    // The row drawing shows the selection in the highlight colour only while the frame is active.
    void SetActiveFrame(bool active);
    // The list font (the settings' font, else the program's); the header takes it too.
    void ApplyFont();
    const QFont& ProgramFont() const { return m_programFont; }

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;

private:
    class CDragWatch;
    void DrawTrend(QPainter& p, const QRect& cell, const CSwRow& row, bool quotes) const;
    // The bid and ask sizes with the "x" at the cell's centre, in the Size cell's colour.
    void DrawSizeCell(QPainter& p, const QRect& cell, const CSwRow& row) const;
    // A column's left edge in the list's viewport.
    int ColumnLeft(int column) const;
    // The borders of style Border over the row drawn.
    void DrawHighlightBorders(QPainter& p, const QRect& rowRect, const CSwRow& row) const;
    // A cell's text in its colours (back: a background of its own, when valid) and its grid lines.
    void DrawCell(QPainter& p, const QRect& cell, int place, int column, const QColor& text, const QColor& back) const;

    CTopTenRows m_rows;
    CTopTenSettings m_settings;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    CDragWatch* m_dragWatch = nullptr; // owned by the viewport
    QFont m_programFont;
    CTopTenFormat m_format{5};
    bool m_prePostTrades = true;
    bool m_activeFrame = true;
    mutable qreal m_halfX = -1; // half the width of "x" in the list font; -1 until measured
};
