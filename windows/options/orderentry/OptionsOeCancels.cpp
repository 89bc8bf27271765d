// The Options Order Entry window's cancel actions (its hot keys' window actions): the station's open
// orders of the contract shown, all of them, one side, the best-priced or the outside ones, after
// the question the settings ask for; the data cache builds and sends the cancels.
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "platform/Resources.h"
#include "platformgui/MessageBox.h"
#include "windows/options/orderentry/OptionsOeBook.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

namespace {

// Ties a window action number to the question asked before it and to the cache call that follows.
// `best` chooses between CancelBestPricedOrders and CancelOrders, so `code` has to be a constant
// meant for the chosen call.
struct OoeCancelKind {
    int action;
    quint32 question, caption;
    bool best;
    int code;
};
// Two action numbers may share one behaviour, as 22 and 66 do. Action numbers must not repeat,
// since the lookup stops at the first match.
constexpr OoeCancelKind kOoeCancels[] = {
    {22, IdsOoeCxlAllAsk, IdsOoeCxlAllCaption, false, CBaseCache::CxlAllSides},
    {66, IdsOoeCxlAllAsk, IdsOoeCxlAllCaption, false, CBaseCache::CxlAllSides},
    {23, IdsOoeCxlBuysAsk, IdsOoeCxlBuysCaption, false, CBaseCache::CxlBuys},
    {24, IdsOoeCxlSellsAsk, IdsOoeCxlSellsCaption, false, CBaseCache::CxlSells},
    {54, IdsOoeCxlBestAsk, IdsOoeCxlBestCaption, true, CBaseCache::CxlBestBoth},
    {55, IdsOoeCxlBestBuysAsk, IdsOoeCxlBestBuysCaption, true, CBaseCache::CxlBestBuys},
    {56, IdsOoeCxlBestSellsAsk, IdsOoeCxlBestSellsCaption, true, CBaseCache::CxlBestSells},
};
constexpr int kOoeCxlLast = 9, kOoeAggregate = 62, kOoeCxlOutside = 63;

const CSettingsStore& OoeCancelSettings()
{
    return CSettingsStore::CurrentOrDefaults();
}

} // namespace

bool COptionsOeView::AskCancel(quint32 question, quint32 caption)
{
    // With the confirmation setting off this counts as a yes and no box appears. Otherwise No is
    // the default button, and any result but IDYES sends nothing.
    if (!OoeCancelSettings().m_MultiCxlConfirm) return true;
    return ShowMessageBox(&m_frame, LoadResString(question).arg(m_contract), LoadResString(caption),
                          MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// True means the number belongs to this method, even if no cancel was sent; false means it is none
// of these actions.
bool COptionsOeView::RunCancelAction(int action)
{
    CBaseCache& cache = GlobalCache();
    // Handled ahead of the contract check, so the view can be switched with no contract shown.
    if (action == kOoeAggregate) {
        m_book->aggregateLevels = !m_book->aggregateLevels;
        m_bookChanged = true;
        return true;
    }
    // Without a contract nothing is asked or sent, but the result stays the same as with one: 54
    // gives true, 99 false. A cancel action handled outside the table must be added here too.
    if (m_contract.isEmpty())
        return action == kOoeCxlLast || action == kOoeCxlOutside ||
               std::any_of(std::begin(kOoeCancels), std::end(kOoeCancels),
                           [action](const OoeCancelKind& k) { return k.action == action; });
    if (action == kOoeCxlLast) {
        // Last in, first out (CxlSeqLifo): the newest order goes first.
        cache.CancelLastOrder(m_contract, 'O', &m_frame, OoeCancelSettings().m_CxlSeqLifo);
        return true;
    }
    if (action == kOoeCxlOutside) {
        if (AskCancel(IdsOoeCxlOutsideAsk, IdsOoeCxlOutsideCaption)) cache.CancelWorstPricedOrders(m_contract, 'O');
        return true;
    }
    for (const OoeCancelKind& kind : kOoeCancels) {
        if (kind.action != action) continue;
        // A declined question still returns true, because the action was recognised.
        if (!AskCancel(kind.question, kind.caption)) return true;
        if (kind.best)
            cache.CancelBestPricedOrders(m_contract, 'O', kind.code);
        else
            cache.CancelOrders(m_contract, kind.code, QString(), 'O');
        return true;
    }
    return false;
}
