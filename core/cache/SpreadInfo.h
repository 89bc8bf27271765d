#pragma once
// Formula spreads: a user-defined instrument of two legs, each one price field of a symbol's
// quote combined with a constant, the legs combined by one operator and the result by a final
// operation. The definitions live in ".$JuxSpreads.dat"; a live spread (CSpreadInfo) is held by the
// window manager while windows watch it, bound to the cache's quote records of its legs.
#include <QList>
#include <QString>
#include <vector>

class CBaseCache;
class CQuoteInfo;
class CQuoteItem;
class CRegBase;

// One definition as the spreads file holds it. Codes: operators 0 minus, 1 plus, 2 times,
// 3 divided by; final operations 0 multiply by, 1 multiply the reciprocal by, 2 add, 3 subtract;
// price fields 0 last, 1 bid, 2 ask, 3 high, 4 low, 5 open, 6 close.
struct CSpreadDefinition {
    // A line of the file is at most 511 characters, its three texts at most 50.
    static constexpr int MaxLine = 511;
    static constexpr int MaxText = 50;

    QString name, leg1, leg2;
    int op1 = 0, op2 = 0, combine = 0, field1 = 0, field2 = 0, finalOp = 0;
    double finalConstant = 0, constant1 = 0, constant2 = 0;

    // Twelve comma-separated fields: name, the legs' symbols, the leg operators, the combine
    // operator, the legs' price fields, the final operation, then the final constant and the two
    // leg constants. False when the line does not give all twelve within their limits.
    static bool ParseLine(const QString& line, CSpreadDefinition& def);
    // The line the file holds for it ("%.6lf" numbers, '.' whatever the locale).
    QString FormatLine() const;
    // The file's definitions in file order (a name may come more than once: the first counts).
    static std::vector<CSpreadDefinition> ReadFile(const QString& path);
};

class CSpreadInfo {
public:
    explicit CSpreadInfo(const QString& name) : m_name(name) {}
    // The legs' records that are still there stop pointing here.
    ~CSpreadInfo();
    CSpreadInfo(const CSpreadInfo&) = delete;
    CSpreadInfo& operator=(const CSpreadInfo&) = delete;

    // Clears the definition and the values (not the legs' records nor the watching windows).
    void Clear();
    // The definition of this name from the spreads file; false (and cleared) when it has none.
    bool Load(const CBaseCache& cache);
    bool Load(const QString& path);
    // The value from the legs' selected prices, and the reference value from their closes; each
    // sets the change and the tick mark. Unbound legs or a leg market not enabled leave 0.
    void CalcValue();
    void CalcBaseValue();

    QString m_name;
    CSpreadDefinition m_def;
    char16_t m_tick = 0; // 'U', 'D', '?' or 0
    double m_value = 0;
    double m_baseValue = 0;
    double m_change = 0;
    CQuoteInfo* m_item1 = nullptr; // the legs' quote records (owned by the cache)
    CQuoteInfo* m_item2 = nullptr;
    QList<CRegBase*> m_windows; // the receivers that watch it, not owned

private:
    // The formula over the two legs' prices; false when it cannot be worked out.
    bool Evaluate(bool closes, double& result) const;
};
