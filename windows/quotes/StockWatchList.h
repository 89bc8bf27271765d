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
    // The parts of a row whose data changed to repaint, added to into: the cells whose text,
    // colours or place differ from what the list last painted there (their texts are made now), or
    // the whole row when its outline, drop mark or borders changed or it was never painted whole;
    // from a changed cell whose text runs past its edge, the rest of the row. rect: the row's, in
    // viewport coordinates.
    void AddChangedCells(int row, const QRect& rect, QRegion& into);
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
        bool operator==(const CellColours&) const = default;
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
    static constexpr size_t Columns = CStockWatchRows::ColumnCount;
    struct RowTexts {
        bool valid = false;
        const CSwRow* owner = nullptr; // the row the texts were made for
        std::bitset<Columns> made;
        std::array<QStaticText, Columns> texts;
        qreal bidSizeWidth = 0; // the "Size" cell's text up to its "x"
        // What the list last painted of the row: shown, the cells a paint covered whole, with their
        // colours, place and whether their text ran past the edge; changed, the cells whose text was
        // made anew since (a new text, not yet painted); the row's decoration and borders when a
        // paint covered it whole.
        std::bitset<Columns> shown, changed, shownSpill;
        std::array<CellColours, Columns> shownColours{};
        std::array<QPoint, Columns> shownPlace{}; // x and width
        bool rowShown = false;
        int shownTop = 0;
        int shownDecoration = 0;
        std::vector<Border> shownBorders;
    };
    // What a row looks like beside its cells: its background, whether it is filled as selected,
    // and its outline and drop mark (RowDecoration).
    struct RowLook {
        COLORREF back;
        bool marked;
        int decoration;
    };
    RowLook LookOfRow(int index, bool selected) const;
    // The cell's colours as painted (a selected row's override the rules').
    CellColours CellLook(const CSwRow& row, int column, const RowLook& look, bool stale) const;
    void PaintRow(QPainter& p, const QRect& rect, int row, bool selected);
    RowTexts& TextsOf(int row);
    const QStaticText& TextOf(const QFont& font, RowTexts& texts, int row, int column);
    // Whether the cell's text runs past its edge (and under the next cell).
    bool Spills(const QFont& font, RowTexts& texts, int row, int column, int width);
    // The parts of the row the paint under way covers from top to bottom, as x ranges.
    void CoveredRuns(const QRect& rect);
    bool Covered(int left, int right) const;
    // Whether the paint under way reaches into the x range on the row.
    bool Touched(int left, int right) const;
    const QFontMetricsF& Metrics(const QFont& font);
    // The width of a bid size's text (the "Size" cell's part before its "x"), measured once.
    qreal BidSizeWidth(const QFont& font, const QString& bid);
    void Pen(QPainter& p, COLORREF colour);

    const CStockWatchRows& m_rows;
    const CStockWatchSettings& m_settings;
    std::vector<RowTexts> m_texts;
    CLaidOutTexts m_laidOut{4096};
    std::vector<QRect> m_gridLines; // one pixel wide or high
    std::vector<std::pair<int, int>> m_covered, m_touched; // CoveredRuns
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
