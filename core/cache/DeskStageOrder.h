#pragma once
// CDeskStageOrder: a staged child order of the order desk, which the trader releases
// later: the order message (with its parent's record id in ParentRecordId), the stage id
// the cache gave it, the price texts the desk list shows and edits, and a saved copy of
// all that, against which the list marks what the trader changed.
//
// Its record text (one line of the desk file) is the order message's text encoding
// followed by "10000=%d~10001=%d~10002=%d~" (stage flag, parent record id, stage id) and
// the price texts and stop-limit price as 10003, 10004 and 10005, which readers that do
// not know them skip.
#include <QString>
#include <functional>

#include "protocol/orders/OrderMsgs.h"

class COrderUpdateItem;

class CDeskStageOrder : public COrderMsg {
public:
    enum Tags { StageFlagTag = 10000, ParentTag = 10001, StageIdTag = 10002, PriceTextTag = 10003,
                PriceTypeTextTag = 10004, StopLimitTag = 10005 };
    // The longest record line that the desk file holds.
    static constexpr int MaxLine = 1023;
    // OrderFlags bits of the desk.
    static constexpr qint32 FlagFwdDesk = 0x100;
    static constexpr qint32 FlagDeskChild = 0x1000000;

    // An empty staged child.
    CDeskStageOrder() { Reset(); }
    // A staged child of a desk parent order: the parent's order fields with the child's
    // quantity, batch and locate values, no record id, temporary id or station; the
    // parent's record id in ParentRecordId. No saved copy is taken.
    CDeskStageOrder(const COrderUpdateItem& parent, qint32 qty, const QString& batchId, qint32 locateQty,
                    const QString& locateTime, const QString& priceText, const QString& parentRealDest);
    ~CDeskStageOrder() override = default;

    // The desk's own values and their saved copies back to 0, false or empty.
    void Reset();
    // The record text; empty when the order does not encode.
    QString FormatText();
    // The record text as last formatted: the cache forgets it at every change it announces,
    // so that rewriting the desk file formats only what changed.
    const QString& FileLine();
    void ForgetFileLine() { m_fileLineValid = false; }
    // The real destination of a route of an instrument.
    using RealDestOf = std::function<QString(const QString& route, char instrument)>;
    // Fills the record from a record text. False when the text is no order record or stopped
    // at a malformed desk field (what was read before stays); orderRead tells the two apart.
    // With realDestOf, a route to the desk is taken off as when the child is built.
    bool ParseText(const QString& text, bool* orderRead = nullptr, const RealDestOf& realDestOf = {});
    // The saved copy of the order and of the four display values.
    void SaveCopy();
    // With an empty priceText the price texts come from the record; Fwd Desk follows the
    // order's flags; a child never goes back to the desk route (realDest: the real
    // destination of the record's route); a missing locate time is now.
    void FillDerivedFields(const COrderUpdateItem& record, const QString& priceText, const QString& realDest);
    void SetFwdDesk(bool on);

    // The price text, price type text and stop-limit price that show an order's price.
    struct PriceTexts {
        QString price;
        QString type;
        double stopLimit = 0;
    };
    static PriceTexts OrderPriceTexts(const COrderFields& order);

    int m_StageId = 0;
    bool m_StageFlag = false;
    bool m_FwdDesk = false;
    double m_StopLimitPrice = 0;
    QString m_PriceText;
    QString m_PriceTypeText;

    COrderMsg m_SavedOrder;
    bool m_SavedFwdDesk = false;
    double m_SavedStopLimitPrice = 0;
    QString m_SavedPriceText;
    QString m_SavedPriceTypeText;

private:
    QString m_fileLine;
    bool m_fileLineValid = false;
};
