#pragma once
// The book of brokers' rows: one per broker of a symbol (symbol mode, keyed by share class and
// broker code) or one per symbol that a broker traded (broker mode). A reply of the server sets a
// row's figures; each trade of the "-MDCHARTS-" feed adds to them. Texts, comparison and the copy
// and export text of the grid's columns.
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class CQuoteMsg;
class CQuoteRplyMsg;

struct CBOBRow {
    QString m_symbol, m_brokerName, m_brokerCode;
    int m_totalQty = 0;
    int m_buyCount = 0;
    double m_buyVol = 0, m_buyAvg = 0;
    int m_sellCount = 0;
    double m_sellVol = 0, m_sellAvg = 0;
    int m_netQty = 0;
    double m_netVol = 0;
    int m_boughtQty = 0, m_soldQty = 0;
};

class CBobRows {
public:
    enum Column {
        ColSymbol,
        ColBrokerName,
        ColBrokerCode,
        ColBuyNop,
        ColBuyVol,
        ColBuyAvg,
        ColSellNop,
        ColSellVol,
        ColSellAvg,
        ColBalQty,
        ColBalVol,
        ColVol,
        ColumnCount
    };
    // The broker's name of a code on a symbol's market ("" when unknown).
    using NameLookup = std::function<QString(const QString& symbol, const QString& code)>;

    void SetSymbolMode(bool symbolMode) { m_symbolMode = symbolMode; }
    bool SymbolMode() const { return m_symbolMode; }
    void Clear();
    int Count() const { return int(m_rows.size()); }
    CBOBRow* Row(int i) const { return i >= 0 && i < Count() ? m_rows[size_t(i)].get() : nullptr; }

    // The counting items of a reply set their rows' figures (a missing row is appended).
    void ApplyReply(CQuoteRplyMsg& reply, const NameLookup& names);
    // A trade of the feed added to its rows; false when it changed nothing. Symbol mode counts it
    // only when its symbol is symbolText exactly; broker mode only on the rows a reply made, for
    // the side(s) where brokerText traded.
    bool AddTrade(const CQuoteMsg& msg, const QString& symbolText, const QString& brokerText, const NameLookup& names);
    // The names again; a row without a symbol of its own is on symbolText.
    void RefreshNames(const NameLookup& names, const QString& symbolText);
    // The broker-mode symbols, each once, in row order.
    QStringList Symbols() const;

    // The cell text of a column (forCopy: the total quantity also when it is 0).
    static QString CellText(const CBOBRow& row, int column, bool forCopy);
    static int Compare(const CBOBRow& a, const CBOBRow& b, int column);
    void Sort(int column, bool ascending);

    // A symbol's broker name from the cache's broker codes: the exchange is the text after the
    // server symbol's last dot.
    static QString CacheBrokerName(const QString& symbol, const QString& code);
    // What a drop of a symbol drag loads: the first second text when it has one, else the first symbol.
    static QString DroppedSymbol(const QStringList& symbols, const QStringList& secondTexts);

private:
    CBOBRow& Take(const QString& key, bool& created);
    static void Recompute(CBOBRow& row);
    bool m_symbolMode = true;
    std::vector<std::unique_ptr<CBOBRow>> m_rows;
    QHash<QString, CBOBRow*> m_byKey;
};
