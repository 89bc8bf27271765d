#pragma once
// CQuoteDlgBar: the quote bar of an order-entry window (Level I's, Algo Order Entry's): the
// window's quote row as the one line of a list with 26 columns that the trader sizes, hides and
// reorders, coloured by the watch list's highlight rules. Clicks on the bid, ask and last put the
// price (and the side) into the window's order, clicks on the alert icons open the matching window,
// and the symbol drags out. The window marks the row changed on each quote; the bar takes the row's
// texts and repaints its line at most once a tick. Each window's bar names its row, settings and
// order fields through the hooks below.
#include "controls/QuoteBarHilite.h"
#include "controls/SwRowPaint.h"
#include <QString>
#include <array>
#include <memory>

#include "controls/FixedListCtrl.h"
#include "controls/JuxHeaderCtrl.h"
#include "platform/ColorRef.h"
#include "platformgui/DialogBar.h"

class CAlert;
class CBaseMsg;
class CFrameWnd;
class CSwRow;
class QObject;

class CQuoteDlgBar : public CDialogBar {
public:
    enum Column : int {
        ColSym,
        ColLast,
        ColChg,
        ColBid,
        ColAsk,
        ColSize,
        ColHigh,
        ColLow,
        ColVol,
        ColPctChg,
        ColOpen,
        ColLastSize,
        ColAlerts,
        ColUpdated,
        ColLastTrend,
        ColQuoteTrend,
        ColClose,
        ColTrdSz1,
        ColTrdSz2,
        ColSpread,
        ColOpnChg,
        ColPctOpnChg,
        ColOpgBid,
        ColOpgAsk,
        ColBidSz,
        ColAskSz,
        ColFiller,
    };
    static constexpr int ColumnCount = ColFiller; // the chosen columns; the filler comes after them
    static constexpr int FillerWidth = 70;
    static constexpr int IconPitch = SwRowPaint::IconPitch;

    // How the texts are formed: the decimals of prices, the extra-decimals option of the changes,
    // the "+ "/"- " sign of the last price by its tick, sizes in round lots.
    struct TextOptions {
        int decimals = 2;
        bool extraDecimals = false;
        bool priceSign = false;
        bool roundLots = false;
    };
    using Texts = std::array<QString, ColumnCount>;
    // The row's column texts (all empty without a quote or a symbol); the texts keep their buffers.
    static void BuildTexts(const CSwRow& row, const TextOptions& options, Texts& out);

    // A cell's colours under the frame's highlight settings; drawn cells (the icons and the
    // trend bars) are painted by the bar itself.
    struct CellColours {
        COLORREF text = 0;
        COLORREF back = 0;
    };
    CellColours CellColoursOf(int column) const;

    CQuoteDlgBar();
    ~CQuoteDlgBar() override;
    // The bar from the window's template holding the list control listId.
    bool CreateBar(CFrameWnd* frame, UINT templateId, UINT listId, UINT barId);
    // The header text of a column (0 to 25), empty for another index.
    static QString ColumnTitle(int index);

    // Rebuilds the columns: the saved widths unless defaults are asked or the window was never
    // placed ("WindowPosSaved"), the table's otherwise; then the saved order and the filler.
    void ResetColumns(bool defaults);
    // Reads the list's order and widths back into the bar's arrays.
    void SaveColumns();
    // The column chooser's result: a column not shown gets width 0, one shown again width 70.
    void ApplyColumnChoice(const std::array<int, ColumnCount>& shown);
    using ColumnOrderArray = std::array<int, ColumnCount + 1>;
    using ColumnWidthArray = std::array<int, ColumnCount>;
    // "Columns": a permutation of the columns and the filler; missing entries keep their index.
    // False (order unchanged) for an empty text or an entry out of range or given twice.
    static bool ParseColumnOrder(const QString& text, ColumnOrderArray& order);
    // "ColWidths": up to 26 widths, missing and negative ones 0; false for an empty text.
    static bool ParseColumnWidths(const QString& text, ColumnWidthArray& widths);
    // "Columns" and "ColWidths" of the window's section.
    void ReadColumnKeys(const QString& section, const QString& file);
    void WriteColumnKeys(const QString& section, const QString& file) const;
    const ColumnOrderArray& ColumnOrder() const { return m_order; }
    const ColumnWidthArray& ColumnWidths() const { return m_widths; }
    int ColumnWidth(int column) const;
    CFixedListCtrl& List() { return m_list; }

    // Takes the row's texts and repaints the line (the frame's tick, and a quote reply).
    void RefreshQuoteLine();
    QString CellText(int column) const;
    int RefreshCount() const { return m_refreshes; }
    // Paints of the list so far.
    int PaintCount() const { return m_paints; }

    // The frame's hooks: the one-second tick of the highlight counters, a fired price alert, an
    // exchange alert of the alert feed.
    void OnTick1s();
    void OnAlertTriggered(CAlert& alert);
    void OnExchangeAlert(CBaseMsg& msg);
    // A click in a cell of the line (the list's NM_CLICK); x is in the list's client coordinates.
    void OnCellClick(int column, int x);
    // Starts the symbol's drag; false when there is nothing to drag.
    bool StartSymbolDrag();

protected:
    // The window's side: its quote row (null while there is none), highlight settings, twelve
    // display colours, settings section and position; the price and side a click puts into the
    // order; the mark that the line needs a repaint.
    virtual CSwRow* BarRow() const = 0;
    virtual QuoteBarHilite BarHilite() const = 0;
    virtual const COLORREF* BarColours() const = 0;
    virtual QString BarSection() const = 0;
    virtual qint32 BarPosition() const = 0;
    virtual void PutPrice(const QString& text) = 0;
    virtual void PutSide(UINT sideText) = 0;
    virtual void MarkBarChanged() = 0;
    // The row's two state bits the colouring reads: an inactive row shows its symbol alone, a marked
    // row no cell colouring of its own; both show no trend and take no market alert. The watch list's
    // title and spread marks unless the window says otherwise.
    virtual bool RowInactive(const CSwRow& row) const;
    virtual bool RowMarked(const CSwRow& row) const;
    // The colouring where windows differ: the change cells and the symbol coloured by their text
    // alone (under any HiliteType but 2, the change cells before the row's state is read), a marked
    // row's symbol still coloured, and the second trade under FiniteHilite as the first.
    virtual bool TextAloneRules() const { return false; }

    bool OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    bool OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSize(UINT nType, int cx, int cy) override;
    // The list width the default columns need for their widest values, the symbol column included.
    virtual int ValuesWidth() const;
    // A column's width before the trader sizes it: a ninth of the list for each of the first nine.
    virtual int DefaultWidth(int column) const;
    // The width the column's widest value takes in the list's font (0 for a column without one).
    int ValueWidth(int column) const;
    // The list's width inside its edges.
    int InnerListWidth() const;

private:
    class CDragWatch;
    void OnInitDialog();
    TextOptions Options() const;
    LRESULT CustomDraw(NMLVCUSTOMDRAW& cd);
    char16_t LineTick(const QuoteBarHilite& h, bool& oldLine) const;
    void ApplyTick(CellColours& c, char16_t tick, int mode) const;
    void DrawFrames(QPainter& p, const QRect& row) const;
    QRect CellRect(int column, const QRect& row) const;
    void HideScrollBars();

    CFrameWnd* m_owner = nullptr;
    UINT m_listId = 0;
    CFixedListCtrl m_list;
    CJuxHeaderCtrl m_header;
    std::unique_ptr<QObject> m_dragWatch;
    Texts m_texts;
    ColumnOrderArray m_order{};
    ColumnWidthArray m_widths{};
    bool m_widthsRead = false;
    bool m_columnsBuilt = false;
    bool m_frameDue = false;
    int m_initialWidth = 0;
    int m_initialListWidth = 0;
    int m_refreshes = 0;
    int m_paints = 0;
};
