#pragma once
// What Tessaro's quote and book handlers share: one vendor object per service symbol, advised to
// the handler's sink, and the requests waiting for each object's image.
#include <QHash>
#include <QString>
#include <map>
#include <memory>
#include <vector>

#include "bridges/tessaro/TessaroState.h"
#include "bridges/tessaro/vendor/VendorT.h"
#include "protocol/marketdata/QuoteMsgs.h"

template <class Object> class CMonitorHandler {
public:
    CMonitorHandler(const CMonitorHandler&) = delete;
    CMonitorHandler& operator=(const CMonitorHandler&) = delete;

    bool IsMonitored(const QString& vendorSymbol) const { return m_live.contains(vendorSymbol); }
    int PendingCount(const QString& vendorSymbol) const
    {
        const auto it = m_pending.find(vendorSymbol);
        return it == m_pending.end() ? 0 : int(it->second.size());
    }

    // Every live object monitored again, as a new service channel knows none of them; how many
    // (a failure is logged under kind, "Quote" or "Book").
    int MonitorAgain(const char* kind)
    {
        for (const Live& live : m_live)
            if (!live.object->Monitor())
                m_state.out.Log(QStringLiteral("ERROR: %1.Monitor failed (%2)").arg(QLatin1String(kind), live.object->Symbol()));
        return int(m_live.size());
    }

protected:
    using Requests = std::vector<std::unique_ptr<CQuoteRqstMsg>>;
    struct Live {
        std::shared_ptr<Object> object;
        VendorT::Cookie cookie = 0;
    };

    explicit CMonitorHandler(CTessaroState& state) : m_state(state) {}
    ~CMonitorHandler()
    {
        m_pending.clear();
        for (const Live& live : m_live)
            Release(live);
        m_live.clear();
    }

    // The object takes no more events.
    static void Release(const Live& live)
    {
        live.object->Unadvise(live.cookie);
        live.object->Close();
    }
    // A vendor object the vendor has just made, for vendorSymbol and advised to sink, kept live;
    // m_live.end() when the vendor made none (the failure is logged under kind, "Quote" or "Book").
    template <class Sink>
    typename QHash<QString, Live>::iterator AddLive(std::shared_ptr<Object> object, const QString& vendorSymbol,
                                                    const char* kind, Sink* sink)
    {
        if (!object) {
            m_state.out.Log(QStringLiteral("ERROR: %1.Create failed (%2)").arg(QLatin1String(kind), vendorSymbol));
            return m_live.end();
        }
        object->SetSymbol(vendorSymbol);
        const VendorT::Cookie cookie = object->Advise(sink);
        return m_live.insert(vendorSymbol, Live{object, cookie});
    }
    // The requests waiting for vendorSymbol's image, out of the map first: a reply's send may end
    // in a new request.
    Requests TakePending(const QString& vendorSymbol)
    {
        const auto it = m_pending.find(vendorSymbol);
        if (it == m_pending.end()) return {};
        Requests requests = std::move(it->second);
        m_pending.erase(it);
        return requests;
    }

    CTessaroState& m_state;
    std::map<QString, Requests> m_pending;
    QHash<QString, Live> m_live;
};
