#pragma once
// CStockWatchList: the stock watch's virtual report list. It paints each row whole itself: the
// cells in the header's order with the colours of the highlight, alert and imbalance rules, the
// "Size" cell centred on its "x", the indicator icons, the trend bars and the grid. A row's texts
// are made for the columns shown only, laid out once after each change of the row (InvalidateRow)
// and reused by every paint; a paint draws only the cells its clip reaches.
#include <QColor>
#include <QFontMetricsF>
#include <QHash>
#include <QStaticText>
#include <array>
#include <bitset>
#include <optional>
#include <vector>

#include "platform/ColorRef.h"
#include "platformgui/LaidOutTexts.h"
#include "platformgui/ListCtrl.h"
#include "windows/quotes/StockWatchRows.h"
#include "windows/quotes/StockWatchSettings.h"

class CStockWatchList : public CListCtrl {
public:
    static constexpr int FillerWidth = 70;
    // Columns this narrow or narrower are skipped and take no room.
    static constexpr int MinPaintedWidth = 12;

    CStockWatchList(const CStockWatchRows& rows, const CStockWatchSettings& settings);

    // The row's texts are made again at its next paint.
    void InvalidateRow(int row);
    void InvalidateAll();
    // Rows whose texts were made since the list was created.
    quint64 TextsMade() const { return m_textsMade; }
    // Whether the selection is shown as the active window's (the highlight colours).
    void SetActive(bool active) { m_active = active; }
    // The drop mark of a row moved in the list: a line over the row, or under it when it is the
    // last row and the drop point lies below it; -1 takes it away. Both rows are repainted.
    void SetDropMark(int row, bool atBottom);
    int DropMarkRow() const { return m_dropRow; }
    bool DropMarkAtBottom() const { return m_dropAtBottom; }

    // The colours of one cell: the text colour and the background (in: the row's background).
    struct CellColours {
        COLORREF text;
        COLORREF back;
    };
    static CellColours CellColoursOf(const CSwRow& row, int column, const CStockWatchSettings& s, COLORREF back);
    // The same with the row's staleness known (SwRowPaint::IsStale, asked once a row).
    static CellColours CellColoursOf(const CSwRow& row, int column, const CStockWatchSettings& s, COLORREF back,
                                     bool stale);
    // The text and background of a tick mark ('U', 'D'; any other leaves them).
    static void TickColours(char16_t mark, int hilite, const CStockWatchSettings& s, CellColours& c);
    // The borders of the "Border" highlight style: around a cell, or (column -1) around the row.
    struct Border {
        int column;
        COLORREF colour;
        bool operator==(const Border&) const = default;
    };
    static std::vector<Border> HighlightBorders(const CSwRow& row, const CStockWatchSettings& s);
    // The tick mark a whole-row highlight takes from "BasedOn"; flipped is set when the row shows the
    // text colour flipped instead (a last-based row before the open).
    static char16_t RowMark(const CSwRow& row, const CStockWatchSettings& s, bool* flipped = nullptr);

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;

private:
    // A row's texts, each made at the first paint of its column after the row changed (the
    // texts of hidden columns are not made); a text that came out the same keeps its layout.
    struct RowTexts {
        bool valid = false;
        const CSwRow* owner = nullptr; // the row the texts were made for
        std::bitset<CStockWatchRows::ColumnCount> made;
        std::array<QStaticText, CStockWatchRows::ColumnCount> texts;
        qreal bidSizeWidth = 0; // the "Size" cell's text up to its "x"
    };
    void PaintRow(QPainter& p, const QRect& rect, int row, bool selected);
    RowTexts& TextsOf(int row);
    const QStaticText& TextOf(QPainter& p, RowTexts& texts, int row, int column);
    const QFontMetricsF& Metrics(const QFont& font);
    // The width of a bid size's text (the "Size" cell's part before its "x"), measured once.
    qreal BidSizeWidth(const QFont& font, const QString& bid);
    void Pen(QPainter& p, COLORREF colour);

    const CStockWatchRows& m_rows;
    const CStockWatchSettings& m_settings;
    std::vector<RowTexts> m_texts;
    CLaidOutTexts m_laidOut{4096};
    std::vector<QRect> m_gridLines; // one pixel wide or high
    std::optional<QFontMetricsF> m_metrics;
    QRect m_clip; // the area the paint under way was asked for
    QFont m_metricsFont;
    QHash<QString, qreal> m_bidSizeWidths; // in m_metricsFont
    quint64 m_textsMade = 0;
    qreal m_halfX = -1;
    COLORREF m_pen = 0xFFFFFFFF;
    bool m_active = true;
    int m_rowHilite = 0; // [General] "RowHilite": 0 selected rows filled, 1 outlined, else not marked
    int m_dropRow = -1;
    bool m_dropAtBottom = false;
};
