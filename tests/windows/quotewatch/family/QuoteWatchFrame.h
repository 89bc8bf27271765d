#pragma once
// CQuoteWatchFrame: a list of symbols with their bid, ask, last and volume, kept by the data-window
// base: a quote only updates its row's values, the tick formats the rows that changed and repaints
// just those rows of its virtual list, which asks the frame for the texts of the rows it shows.
#include <QString>
#include <array>
#include <vector>

#include "app/frames/DataFrame.h"

class CListCtrl;
class CQuoteWatchList;

class CQuoteWatchFrame : public CDataFrame {
public:
    static constexpr int WindowType = 104;
    enum Column { ColSymbol, ColBid, ColAsk, ColLast, ColVolume, ColumnCount };

    CQuoteWatchFrame();

    void InitFrame() override;
    // The rows: one per symbol, in order.
    void SetSymbols(const QStringList& symbols);
    CListCtrl* List() const;
    // Quote messages taken into rows since the window opened.
    quint64 QuotesTaken() const { return m_quotesTaken; }
    // The text a row shows in a column (the list asks for the rows on screen).
    const QString& CellText(int row, int column) const;

protected:
    int OnCreate() override;
    bool OnRowMessage(int row, CBaseMsg& msg, void* item) override;
    void RepaintRow(int row) override;

private:
    struct Row {
        double bid = 0, ask = 0, last = 0;
        qint64 volume = 0;
        bool valid = false;
        std::array<QString, ColumnCount> texts; // as last repainted
    };
    CQuoteWatchList* m_pList = nullptr;
    std::vector<Row> m_rows;
    quint64 m_quotesTaken = 0;
};
