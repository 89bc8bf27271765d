#pragma once
// CSpreadInfo: a user-defined spread of two legs that windows watch. Here the part the
// window manager needs: its name, its legs read from the spreads file, the cache's quote
// records of the legs and the windows that watch it. The spread's values come with the
// options spreads.
#include <QList>
#include <QString>

class CBaseCache;
class CQuoteInfo;
class CRegBase;

class CSpreadInfo {
public:
    explicit CSpreadInfo(const QString& name) : m_name(name) {}
    virtual ~CSpreadInfo() = default;
    CSpreadInfo(const CSpreadInfo&) = delete;
    CSpreadInfo& operator=(const CSpreadInfo&) = delete;

    // The legs of the spread of that name in the spreads file; false when it has none.
    bool Load(const CBaseCache& cache);

    QString m_name;
    QString m_leg1;
    QString m_leg2;
    CQuoteInfo* m_item1 = nullptr; // the legs' quote records (owned by the cache)
    CQuoteInfo* m_item2 = nullptr;
    QList<CRegBase*> m_windows; // the receivers that watch it, not owned
};
