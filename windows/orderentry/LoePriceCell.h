#pragma once
// CLoePriceCell: the price cell of a List order entry row. It holds the row's price expression
// (a kind, an offset, the last computed text), its stop price, type, time in force, destination
// and account, follows the row's quote record while the window's quotes run, and shows the live
// number or the expression, with the order type, on the row's stripe.
#include <QString>
#include <functional>

#include "controls/GridCell.h"

class CQuoteItem;

// What a price cell reads besides itself when it computes its text.
struct CLoePriceContext {
    bool numbersOn = true; // [OES-General] PriceAsNum
    bool active = true;    // the window's quotes run
    std::function<bool(int quoteService)> marketEnabled;
    // The per-exchange record of a quote (kinds 10 and 11), null when none is cached.
    std::function<const CQuoteItem*(const CQuoteItem&)> perExchange;
    std::function<QString(double)> formatPrice;
};

class CLoePriceCell : public CGridCell {
    GRID_DECLARE_CELL(CLoePriceCell)
public:
    enum Kind : int {
        NoPrice = 0, Last = 1, Bid = 2, Ask = 3, Number = 4, Word = 5, YClose = 6, Open = 7, High = 8,
        Low = 9, OpenBid = 10, OpenAsk = 11,
    };
    static constexpr double Epsilon = 1e-10;

    // Kinds that follow a quote price.
    static bool IsRelative(int kind) { return (kind >= Last && kind <= Ask) || (kind >= YClose && kind <= OpenAsk); }
    // The kind a price text names: a price word gives Word; otherwise the first reference the text
    // contains (with all: also Opn, High and Low), else the fallback.
    static int KindOfText(const QString& text, bool all, int fallback);
    // The reference name of a relative kind: "(Last)", "(Bid)", ...; empty for the others.
    static QString KindName(int kind);

    // Computes the text (as the cell is drawn) and keeps it as the price text; false when no
    // text is produced (the cell keeps its text).
    bool ComputeText(const CLoePriceContext& context, QString& text);
    // The shown text: destination and type around the price text.
    QString DisplayText() const;
    // The price as the window's price field writes it.
    QString GetEntryPriceText() const;
    bool SamePrice(const CLoePriceCell& other) const;
    // Yellow for a fixed number, else the row's stripe.
    static COLORREF StripeColour(int row);

    bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true) override;

    // Set by the view: what the cell reads when the grid draws it.
    const CLoePriceContext* m_context = nullptr;
    const CQuoteItem* m_quote = nullptr;
    int m_kind = NoPrice;
    bool m_entitledLast = false;
    bool m_entitledBidAsk = false;
    double m_offset = 0;
    double m_stopPrice = 0;
    QString m_priceText, m_typeText, m_tifText, m_dest, m_account;
};

GRID_IMPLEMENT_CELL(CLoePriceCell)
