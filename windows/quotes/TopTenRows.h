#pragma once
// CTopTenRows: the twenty places of a Top Ten list, one CSwRow per place. A reply fills the
// places in rank order; a streamed ranking moves the rows of symbols that change places (a row
// keeps its quote, texts and highlights), clears the rows of symbols that left and gives the
// places of new symbols fresh rows. The caller subscribes what entered and gives up what left.
#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

class CSwRow;

class CTopTenRows {
public:
    static constexpr int RowCount = 20;

    CTopTenRows();
    ~CTopTenRows();

    CSwRow& Row(int place) { return *m_rows[size_t(place)]; }
    const CSwRow& Row(int place) const { return *m_rows[size_t(place)]; }
    // The row that shows the symbol, or null.
    CSwRow* Find(const QString& symbol);
    int PlaceOf(const QString& symbol) const { return m_map.value(symbol, -1); }
    const QStringList& Shown() const { return m_shown; }

    // Every row cleared at its place; nothing shown.
    void ClearAll();
    // The answer to the subscription: the first 20 symbols take places 0, 1, ...; all are new.
    void TakeReply(const QStringList& symbols, QStringList& added);
    // A new ranking: dropped are the symbols shown before and not now, added those shown now
    // without a row before.
    void TakeRanking(const QStringList& symbols, QStringList& dropped, QStringList& added);

    // Rows to repaint at the next quarter-second tick.
    void MarkDirty(int place);
    void MarkDirty(const CSwRow& row);
    // The dirty places, in order marked; the set is emptied.
    std::vector<int> TakeDirty();

private:
    void Swap(int a, int b);
    void ResetRow(int place);

    std::array<std::unique_ptr<CSwRow>, RowCount> m_rows;
    QHash<QString, int> m_map;
    QStringList m_shown;
    std::vector<int> m_dirty;
    std::array<bool, RowCount> m_isDirty{};
};
