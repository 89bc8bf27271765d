#pragma once
// CTopTenView: the Top Ten window's list: twenty rows, one per place of the ranking, drawn from
// the rows' kept texts in the window's colours. Quote traffic only marks rows dirty; the frame's
// quarter-second tick repaints each dirty row once.
#include <QString>
#include <memory>

#include "platformgui/ListCtrl.h"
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
    int Decimals() const { return m_decimals; }

    // Columns from the settings' widths and order, the filler last; the list's colours.
    void BuildColumns();
    void ApplyColours();
    // The widths and display order the trader left in the header, into the settings.
    void ReadColumnLayout();
    // Decimals from the settings and the global precision; every row formatted again.
    void RefreshAllRowTexts(int globalPrecision);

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

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;

private:
    class CDragWatch;
    void DrawTrend(QPainter& p, const QRect& cell, const CSwRow& row, bool quotes) const;
    // A cell's text in its colours (back: a background of its own, when valid) and its grid lines.
    void DrawCell(QPainter& p, const QRect& cell, int place, int column, const QColor& text, const QColor& back) const;

    CTopTenRows m_rows;
    CTopTenSettings m_settings;
    std::unique_ptr<CJuxHeaderCtrl> m_header;
    CDragWatch* m_dragWatch = nullptr; // owned by the viewport
    int m_decimals = 5;
    bool m_activeFrame = true;
};
