/*
 * Carries out the cancel hot keys for one symbol by calling the shared cache. CancelOpenOrders,
 * CancelBestOrders and CancelOutsideOrders pass the same gate before that call: the quote must
 * hold a symbol, and the user must agree if the setting asks for a question. The first two also
 * need a table row for their mode. CancelLastOrder checks the symbol but asks nothing. A false
 * result means that the cache was not called.
 */
#include "windows/orderentry/OeSymbolCancels.h"

#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "platform/ResFormat.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "windows/orderentry/OrderEntryIds.h"
#include "platform/ResourceIds.h"

using namespace OrderEntryIds;

namespace {
struct OeCancelTexts {
    int mode;
    UINT text;
    UINT caption;
};
// A mode without a row here is refused by CancelOpenOrders and CancelBestOrders, so a new cache
// mode needs its texts added before it can work.
constexpr OeCancelTexts kOeCancelTexts[] = {
    {CBaseCache::CxlAllSides, IdsL1CxlAllText, IdsL1CxlAllCaption},
    {CBaseCache::CxlBuys, IdsL1CxlBuysText, IdsL1CxlBuysCaption},
    {CBaseCache::CxlSells, IdsL1CxlSellsText, IdsL1CxlSellsCaption},
    {CBaseCache::CxlShorts, IdsL1CxlShortsText, IdsL1CxlShortsCaption},
    {CBaseCache::CxlSellsShorts, IdsL1CxlSellsShortsText, IdsL1CxlSellsShortsCaption},
    {CBaseCache::CxlBestBoth, IdsL1CxlBestText, IdsL1CxlBestCaption},
    {CBaseCache::CxlBestBuys, IdsL1CxlBestBuysText, IdsL1CxlBestBuysCaption},
    {CBaseCache::CxlBestSells, IdsL1CxlBestSellsText, IdsL1CxlBestSellsCaption},
};

const OeCancelTexts* OeCancelTextsOf(int mode)
{
    for (const OeCancelTexts& t : kOeCancelTexts)
        if (t.mode == mode) return &t;
    return nullptr;
}

bool OeCancelSettingOn()
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    // Without a settings store the answer is false, and OeConfirmCancel then lets the cancel go on
    // unasked.
    return store && store->m_MultiCxlConfirm;
}

// The quote's symbol; false without one.
bool OeCancelTarget(const CQuoteInfo* quote)
{
    // A symbol made of blanks alone counts as none.
    return quote && !quote->m_Symbol.trimmed().isEmpty();
}

bool OeConfirmCancel(CWnd& owner, UINT text, UINT caption, const QString& symbol)
{
    if (!OeCancelSettingOn()) return true;
    // MB_DEFBUTTON2 puts the default on No, so a stray Enter leaves the orders alone.
    return ShowMessageBox(&owner, ResFormat(LoadResString(text), symbol), LoadResString(caption),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
} // namespace

namespace OeSymbolCancels {

bool CancelOpenOrders(CWnd& owner, const CQuoteInfo* quote, int mode)
{
    const OeCancelTexts* texts = OeCancelTextsOf(mode);
    if (!texts || !OeCancelTarget(quote)) return false;
    if (!OeConfirmCancel(owner, texts->text, texts->caption, quote->m_Symbol)) return false;
    GlobalCache().CancelOrders(quote->m_Symbol, mode, QString(), quote->m_Instrument);
    return true;
}

bool CancelBestOrders(CWnd& owner, const CQuoteInfo* quote, int mode)
{
    const OeCancelTexts* texts = OeCancelTextsOf(mode);
    if (!texts || !OeCancelTarget(quote)) return false;
    if (!OeConfirmCancel(owner, texts->text, texts->caption, quote->m_Symbol)) return false;
    // The mode comes last here but second in CancelOrders; both are plain arguments that are easy
    // to swap.
    GlobalCache().CancelBestPricedOrders(quote->m_Symbol, quote->m_Instrument, mode);
    return true;
}

bool CancelOutsideOrders(CWnd& owner, const CQuoteInfo* quote)
{
    if (!OeCancelTarget(quote)) return false;
    if (!OeConfirmCancel(owner, IdsL1CxlOutsideText, IdsL1CxlOutsideCaption, quote->m_Symbol)) return false;
    GlobalCache().CancelWorstPricedOrders(quote->m_Symbol, quote->m_Instrument);
    return true;
}

bool CancelLastOrder(CRegBase* window, const CQuoteInfo* quote)
{
    if (!OeCancelTarget(quote)) return false;
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    GlobalCache().CancelLastOrder(quote->m_Symbol, 'E', window, store && store->m_CxlSeqLifo);
    return true;
}

} // namespace OeSymbolCancels
