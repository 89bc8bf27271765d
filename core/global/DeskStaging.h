#pragma once
// The order desk's staging rules: cutting a desk parent order into staged children with the
// desk's defaults, and sending a staged child through the order road. Widget-free: the desk
// window owns one and shows what it answers.
#include <QString>
#include <functional>
#include <vector>

class CBaseCache;
class CDeskStageOrder;
class CGlobal;
class COrderMsg;
class COrderUpdateItem;
class CQuoteInfo;
class CRegBase;

// One child's quantity: pct % of qty, raised to the next round hundred when roundUp is set
// and either it or qty is not a round hundred, never more than cap; 0 for no share at all.
qint32 DeskSplitQty(qint32 qty, qint32 cap, double pct, bool roundUp);

// The children's quantities of a parent of qty with lvsQty open: by number (splits >= 1, the
// remainder to the first) or, with splits < 1, one child of pct % of qty. Their sum never
// exceeds lvsQty; no zero quantities.
std::vector<qint32> DeskSplitPlan(qint32 qty, qint32 lvsQty, int splits, double pct, bool roundUp);

class CDeskStaging {
public:
    // The texts of the defaults that keep the parent's value.
    static const QString KeepAccount, KeepTif, KeepPrice, GlobalDest;

    struct Defaults {
        QString account = KeepAccount;
        QString tif = KeepTif;
        QString price = KeepPrice;
        QString dest = GlobalDest;
        bool fwdDesk = false;
    };

    // The order road: the order, its quote (may be null); the temporary id when the order
    // went out, empty when it was refused.
    using SendFn = std::function<QString(COrderMsg& order, const CQuoteInfo* quote)>;

    // Sends through the global order checker with window as the sending window.
    CDeskStaging(CGlobal& global, CBaseCache& cache, CRegBase* window = nullptr);
    // The global object's checker and cache, for a window that does not see the global object.
    explicit CDeskStaging(CRegBase* window);
    void SetSend(SendFn send) { m_send = std::move(send); }
    CBaseCache& Cache() const { return m_cache; }

    Defaults m_defaults;

    // Stages the children of a split (one desk-file rewrite for all); the number staged.
    int SplitParentOrder(const COrderUpdateItem& parent, int splits, double qtyPct, bool roundUp,
                         const QString& batchId);
    // One child of qty with the desk's defaults, its saved copy taken (not yet in the cache).
    std::unique_ptr<CDeskStageOrder> MakeChild(const COrderUpdateItem& parent, qint32 qty, const QString& batchId,
                                               const CQuoteInfo* quote);

    enum class SendResult { Sent, NotSendable, Refused };
    // Sends a staged child as a desk child order. Only a child that the road took is removed
    // from the cache; one that lacks a field or that the road refused stays staged.
    SendResult SendStaged(CDeskStageOrder& stage);
    // Sends several staged children (one desk-file rewrite); the number not sent.
    int SendStaged(const std::vector<CDeskStageOrder*>& stages);

    // A replace of an open desk child order (its record) from the texts its staging-list row shows
    // (by column type). False when nothing went out: the order is not open, the station may not
    // change orders, a field is missing, or the road refused it (the road says why).
    using RowText = std::function<QString(int columnType)>;
    bool SendReplace(const COrderUpdateItem& record, const RowText& text);
    // The replace that SendReplace sends; false when it is not to be sent.
    bool BuildReplace(const COrderUpdateItem& record, const RowText& text, COrderMsg& order) const;

    // Side, quantity, symbol, account and destination set, and a limit order priced above 0
    // (symbol and account trimmed first).
    static bool IsOrderSendable(COrderMsg& order);

    // Tells the server that the desk works the parent order: a change request of its record with the
    // worked flag (0x400). False, nothing sent, without a data-server connection.
    static constexpr qint32 FlagWorked = 0x400;
    // A batch id for a split: "%s_%s_%s_%d" with the trader, the parent's account, the local month,
    // day and time (MMddHHmmss) and a counter of the program's proposals (back to 0 at 1000000); at
    // most 50 characters.
    QString ProposeBatchId(const COrderUpdateItem& parent) const;
    bool MarkWorked(const COrderUpdateItem& parent);

    // A fill away from the system reported against a desk parent (a new execution record).
    struct ManualFill {
        qint32 qty = 0;
        double price = 0;
        QString dest;
        QString execBroker;
        QString contra;
        QString tradeTime; // HHMMSS, of today
        bool clearable = true;
        bool billable = false;
    };
    // A trade maintenance request ('A') for the fill; false, nothing sent, without a data-server
    // connection.
    bool SendManualFill(const COrderUpdateItem& parent, const ManualFill& fill);
    // The server's time (seconds since the epoch).
    qint64 ServerTime() const;

    // A returned order with the Create reason staged again (no desk default applied); null
    // for any other reply.
    CDeskStageOrder* OnOrderReply(COrderMsg& reply);

private:
    CGlobal& m_global;
    CBaseCache& m_cache;
    CRegBase* m_window;
    SendFn m_send;
};
