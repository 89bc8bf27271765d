/*
 * Turns the form's texts into checked values and prepares an order for a replace or a desk link.
 * The checks stop at the first failure and hand back a text with the control to focus.
 * PrepareAlgoOeChange expects the new quantity and the cached fields in the order already, and it
 * clears flags that the panels' mapping in AlgoOePanel.cpp merely adds to, so it has to come
 * before that mapping.
 */
#include "windows/algo/AlgoOeOrder.h"

#include <climits>

#include "core/global/DisplayTexts.h"
#include "platform/ResourceIds.h"
#include "platform/UserNumber.h"
#include "platform/Resources.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "windows/algo/AlgoOeIds.h"

using namespace AlgoOeIds;

namespace {

// The OrderFlags2 bits the panels set: 0x80 to 0x8000 and 0x40000 to 0x200000.
constexpr qint32 kPanelBitsKept = qint32(0xFFC3007F);

} // namespace

QString ShownAlgoOeTif(const QString& code)
{
    if (code == QLatin1String("CLO")) {
        const QString clo = LoadResString(IDS_PRICE_CLO);
        // Without a resource text the code itself is shown, and AlgoOeTifCode then passes it on to
        // TifCodeOfShown.
        return clo.isEmpty() ? code : clo;
    }
    return ShownTif(code);
}

QString AlgoOeTifCode(const QString& shown)
{
    const QString clo = LoadResString(IDS_PRICE_CLO);
    // The empty test keeps a blank selection from matching an unloaded resource text and turning
    // into CLO.
    return !clo.isEmpty() && shown == clo ? QStringLiteral("CLO") : TifCodeOfShown(shown);
}

std::optional<qint32> AlgoOeQty(const QString& text)
{
    qint64 value = 0;
    // The range is tested in 64 bits before narrowing: 2147483648 gives nullopt instead of
    // wrapping to a negative quantity.
    if (!UserNumber::ReadWhole(text, value) || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return qint32(value);
}

bool AlgoOeOffered(const QStringList& offered, const QString& code)
{
    return offered.contains(code) || offered.contains(ShownPriceWords(code)) || offered.contains(ShownTif(code));
}

// knownAccount must hold a callable; it is called with the trimmed account, and just when that is
// not empty.
AlgoOeCheck CheckAlgoOeForm(const CAlgoOeForm& f, const std::function<bool(const QString&)>& knownAccount)
{
    const QString side = f.side.trimmed(), symbol = f.symbol.trimmed(), price = f.price.trimmed(),
                  account = f.account.trimmed(), tif = f.tif.trimmed();
    if (side.isEmpty()) return AlgoOeFailure(IdsAoeSelectSide, AoeSide);
    if (f.qty <= 0) return AlgoOeFailure(IdsAlgoOeQtyPositive, AoeQty);
    if (symbol.isEmpty()) return AlgoOeFailure(IdsAoeEnterSymbol, AoeSymbol);
    if (!IsValidPriceText(price, false)) return AlgoOeFailure(IdsAoeInvalidPrice, AoePrice);
    if (account.isEmpty()) return AlgoOeFailure(IdsAoeEnterAccount, AoeAccount);
    if (!knownAccount(account)) return AlgoOeFailure(IdsAoeAccountNotTrader, AoeAccount);
    if (tif.isEmpty()) return AlgoOeFailure(IdsAoeSelectTif, AoeTif);
    // Price and time in force are compared as shown words, not as codes, so both sides come from
    // the same resources.
    if ((price == LoadResString(IDS_PRICE_MKT) || price == LoadResString(IDS_PRICE_MKT_CLO)) &&
        tif == LoadResString(IDS_PRICE_CLO))
        return AlgoOeFailure(IdsAoeCloTifWithMarket, AoeTif);
    if (f.dest.trimmed().isEmpty()) return AlgoOeFailure(IdsAoeSelectDest, AoeDest);
    if (f.strategy.trimmed().isEmpty()) return AlgoOeFailure(IdsAoeSelectStrategy, AoeStrategy);
    return {};
}

void PrepareAlgoOeChange(COrderMsg& order, const COrderUpdateItem& cached)
{
    order.m_OldQty = cached.m_Qty;
    // The filled part carries over: 1000 cached with 400 left means 600 filled, so a new quantity
    // of 1500 leaves 900.
    order.m_LvsQty = order.m_Qty - (cached.m_Qty - cached.m_LvsQty);
    order.m_OldAcct = cached.m_Acct;
    order.m_ClOrdId.clear();
    // The panel mapping just ORs these bits in and sets the auction flags to true, so an option
    // that was switched off would survive the replace if they were not cleared first.
    order.m_OrderFlags2 &= kPanelBitsKept;
    order.m_Moo = order.m_Moc = false;
}

AlgoOeCheck LinkAlgoOeDesk(COrderMsg& order, const COrderUpdateItem* desk, bool droppedFlag)
{
    if (!desk) return AlgoOeFailure(IdsAoeNoDeskOrder, AoeDeskList);
    if (order.m_Sym != desk->m_Sym) return AlgoOeFailure(IdsAoeDeskSymbol, AoeDeskList);
    if (order.m_Side != desk->m_Side) return AlgoOeFailure(IdsAoeDeskSide, AoeDeskList);
    // The order is written to only after the three refusals above, so a refused link leaves it as
    // it was.
    order.m_OrderFlags |= 0x1000000;
    if (droppedFlag) order.m_OrderFlags |= 0x100;
    order.m_ParentRecordId = desk->m_RecordId;
    return {};
}
