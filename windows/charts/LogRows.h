#pragma once
// The rows of a log window: copies of the log records shown, in display order, with the time
// sort (newest or oldest first) and the texts the list and the clipboard show.
#include <QString>
#include <vector>

#include "protocol/session/LogMsgs.h"

class CLogRows {
public:
    static constexpr int MaxMessageLength = 255;

    void Clear() { m_rows.clear(); }
    // A new row: at the end when oldest first, else at the top; its text cut to 255 characters.
    // Returns the row's index.
    int Add(const CLogItem& item);
    // Sorts by Time; on equal times the larger RecordId is the greater.
    void Sort(bool newestFirst);
    void SetNewestFirst(bool newestFirst) { m_newestFirst = newestFirst; }
    bool NewestFirst() const { return m_newestFirst; }

    int Count() const { return int(m_rows.size()); }
    const CLogItem& At(int row) const { return m_rows[size_t(row)]; }

    // A time stamp as the date in the locale's order, a space and the time with colons; "HHMMSS" as the time.
    static QString TimeText(const QString& time);
    // The rows given (all when empty): "time<TAB>message<TAB>" lines joined by CR LF.
    QString CopyText(const std::vector<int>& rows) const;

private:
    std::vector<CLogItem> m_rows;
    bool m_newestFirst = true;
};
