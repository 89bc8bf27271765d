#pragma once
// The rows of a log window: copies of the log records shown, in display order, with the time
// sort (newest or oldest first), the texts the list, the clipboard and the printer show, and the
// colour each row takes.
#include <QString>
#include <deque>
#include <vector>

#include "protocol/session/LogMsgs.h"

class CLogRows {
public:
    static constexpr int MaxMessageLength = 255;
    // The columns: time, message, the three origin columns, the empty last one.
    enum Column : int { ColTime, ColMessage, ColStation, ColHost, ColIp };

    void Clear() { m_rows.clear(); }
    // A new row: at the end when oldest first or atEnd, else at the top; its text cut to 255
    // characters. Returns the row's index.
    int Add(const CLogItem& item, bool atEnd = false);
    // Sorts by Time; on equal times the larger RecordId is the greater. Returns, for each new
    // index, the row's index before.
    std::vector<int> Sort(bool newestFirst);
    void SetNewestFirst(bool newestFirst) { m_newestFirst = newestFirst; }
    bool NewestFirst() const { return m_newestFirst; }

    int Count() const { return int(m_rows.size()); }
    const CLogItem& At(int row) const { return m_rows[size_t(row)]; }

    // A time stamp as the date in the locale's order, a space and the time with colons; "HHMMSS" as the time.
    static QString TimeText(const QString& time);
    // A cell's text: the time (with its date when withDate), the message, the origin fields while
    // they are shown; empty for the last column.
    static QString CellText(const CLogItem& item, int column, bool withDate, bool originColumns);
    // The rows given, in that order: every column's text (the empty last one included) joined by
    // tabs, rows joined by CR LF; nothing for no rows.
    QString CopyText(const std::vector<int>& rows, bool withDate, bool originColumns) const;

    // The colour a row takes: its text colour by the first rule that holds.
    enum Colour : int { ColourText, ColourBuy, ColourSell, ColourShort, ColourBasket, ColourFlagged };
    static Colour RowColour(const CLogItem& item);

private:
    std::deque<CLogItem> m_rows;
    bool m_newestFirst = true;
};
