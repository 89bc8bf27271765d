/*
 * Normalises an order message, tests it against the trader's rights, the account and the market's
 * rules, and puts it on the wire. Control runs from CheckAndSendOrder through SubmitOrder and
 * SendOrderMessage to PutOnWire; cancels join at SubmitOrder, and orders flagged unchecked go
 * straight to PutOnWire. The message is changed in place on the way, so later steps rely on fields
 * that earlier ones rewrote. An empty result means the order did not go ahead; otherwise its
 * TempId or "OK" comes back. Questions serve the event loop, and m_questions tells the checks when
 * cached pointers must be looked up again.
 */
#include "core/orders/OrderChecker.h"

#include "core/global/DisplayTexts.h"

#include <QThread>
#include <algorithm>
#include <cmath>

#include "core/cache/BaseCache.h"
#include "core/cache/MdxInfo.h"
#include "core/cache/PropDestItemEx.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/RegBase.h"
#include "core/cache/SwipeOrder.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/orders/OrderCheckTextIds.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/WallClock.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "protocol/transport/DataSocket.h"

void IOrderClock::SleepMs(int ms)
{
    // QThread::msleep takes an unsigned count, so a negative wait is raised to zero; converted as
    // it stands, it would become an enormous sleep.
    QThread::msleep(qMax(0, ms));
}

// The checker's own clock and sink (members of its defaults, so not file-local).
namespace OrderCheckDefaults {
class COrderCheckSystemClock : public IOrderClock {
public:
    qint64 NowSecs() override { return WallClock::NowSecs(); }
    QDateTime NowLocal() override { return WallClock::Now(); }
};

class COrderCheckServerSink : public IOrderSendSink {
public:
    explicit COrderCheckServerSink(CGlobal& global) : m_global(global) {}
    bool Send(COrderMsg& msg) override { return m_global.SendToServer(msg); }

private:
    CGlobal& m_global;
};

} // namespace OrderCheckDefaults

namespace {
// Slack for RoundSubPenny's one-dollar threshold, so that a price a hair under 1.0 from
// floating-point arithmetic still counts as a dollar price.
constexpr double kCheckEpsilon = 1e-10;

const QString kSectionGeneral = QStringLiteral("OES-General");
const QString kSectionMisc = QStringLiteral("OES-Misc");
const QString kSectionDesk = QStringLiteral("OES-Desk");

bool OrderCheckIsNew(const COrderMsg& msg)
{
    // A message can carry several reasons at once, so Create alone does not make an order new;
    // together with Cancel or Replace it counts as an action on an existing order.
    return msg.HasReason(MsgReasons::Create) && !msg.HasReason(MsgReasons::Cancel) &&
           !msg.HasReason(MsgReasons::Replace);
}

} // namespace

bool COrderCheckHostUi::AskYesNo(CRegBase*, const QString&, const QString& text, bool)
{
    // The host's question takes only the text and a fixed icon, so the window, the caption and the
    // warning flag given to this implementation have no effect.
    return m_global.GetWindowHost().AskYesNo(text, NoticeIcons::Exclamation);
}

namespace {
// The account checks' fixed texts and their ids: what the trader reads of a refusal.
constexpr struct {
    // Doubles as the lookup key: it must match the wording the checks pass to Refuse, character
    // for character outside a %d or %s. If a check's text changes and its row does not, the trader
    // sees the English text.
    const char* english;
    quint32 id;
} kRefusalTexts[] = {
    {"Account not enabled for this contract.", IDS_REFUSE_NOT_ENABLED_CONTRACT},
    {"Restricted Contract", IDS_REFUSE_RESTRICTED_CONTRACT},
    {"Desk Order Price Enforcement", IDS_REFUSE_DESK_PRICE},
    {"Desk Order Quantity Enforcement", IDS_REFUSE_DESK_QTY},
    {"Desk order price is outside of the allowable range.", IDS_REFUSE_DESK_PRICE_TEXT},
    {"Dollar Limit Violation", IDS_REFUSE_DOLLAR_LIMIT},
    {"Invalid Account", IDS_REFUSE_INVALID_ACCOUNT},
    {"Loss From Max Profit Exceeded", IDS_REFUSE_LOSS_FROM_MAX_PROFIT},
    {"Maximum Loss Exceeded", IDS_REFUSE_MAX_LOSS},
    {"Maximum Open Orders Per Side Violation", IDS_REFUSE_MAX_OPEN_ORDERS},
    {"Maximum Order Quantity Violation", IDS_REFUSE_MAX_ORDER_QTY},
    {"Maximum Position Value Violation", IDS_REFUSE_MAX_POSITION_VALUE},
    {"Maximum Position Violation", IDS_REFUSE_MAX_POSITION},
    {"Minimum Average Daily Volume Enforcement", IDS_REFUSE_MIN_ADV},
    {"Minimum Balance Violation", IDS_REFUSE_MIN_BALANCE},
    {"Order value exceeds the Dollar Limit for this symbol/account.", IDS_REFUSE_DOLLAR_LIMIT_TEXT},
    {"Order would exceed the maximum Open Orders Per Side for this symbol/account if processed.",
     IDS_REFUSE_OPEN_ORDERS_TEXT},
    {"Order would exceed the maximum Position for this symbol/account if processed.", IDS_REFUSE_POSITION_TEXT},
    {"Order would exceed the maximum position for this contract/account if processed.",
     IDS_REFUSE_CONTRACT_POSITION_TEXT},
    {"Quantity exceeds the maximum Order Quantity for this symbol/account.", IDS_REFUSE_ORDER_QTY_TEXT},
    {"Quantity exceeds the maximum order quantity for this contract/account.", IDS_REFUSE_CONTRACT_QTY_TEXT},
    {"Quote Unavailable - Buying Power", IDS_REFUSE_QUOTE_BUYING_POWER},
    {"Quote Unavailable - Dollar Limit", IDS_REFUSE_QUOTE_DOLLAR_LIMIT},
    {"Quote Unavailable - Margin Control", IDS_REFUSE_QUOTE_MARGIN},
    {"Quote Unavailable - Maximum Position Value", IDS_REFUSE_QUOTE_POSITION_VALUE},
    {"Quote unavailable - Unable to enforce the account's min/max price settings.", IDS_REFUSE_QUOTE_PRICE_TEXT},
    {"Quote unavailable - Unable to enforce the account's minimum average daily volume setting.",
     IDS_REFUSE_QUOTE_ADV_TEXT},
    {"Quote unavailable - unable to enforce Buying Power.", IDS_REFUSE_QUOTE_BUYING_POWER_TEXT},
    {"Quote unavailable - unable to enforce Dollar Limit for this symbol/account.", IDS_REFUSE_QUOTE_DOLLAR_LIMIT_TEXT},
    {"Quote unavailable - unable to enforce Margin Control.", IDS_REFUSE_QUOTE_MARGIN_TEXT},
    {"Symbol Price Enforcement", IDS_REFUSE_SYMBOL_PRICE},
    {"Symbol violates the account's min/max price settings.", IDS_REFUSE_SYMBOL_PRICE_TEXT},
    {"Symbol violates the account's minimum average daily volume setting.", IDS_REFUSE_SYMBOL_ADV_TEXT},
    {"Total desk order quantity would be exceeded with this order.", IDS_REFUSE_DESK_QTY_TEXT},
    {"Quote unavailable - unable to enforce maximum Position Value for this symbol/account.",
     IDS_REFUSE_QUOTE_POSITION_VALUE_TEXT},
    {"Order would exceed the maximum Position Value for this symbol/account if processed.",
     IDS_REFUSE_POSITION_VALUE_TEXT},
    {"Trader is not enabled for futures trading.", IDS_REFUSE_NO_FUTURES},
    {"Trader is not enabled for options trading.", IDS_REFUSE_NO_OPTIONS},
    {"Trader Not Enabled For 'Buy To Cover'", IDS_REFUSE_NO_BUY_TO_COVER},
    {"Trader Not Enabled For GTC/GTX Orders", IDS_REFUSE_NO_GTC},
    {"This account is allowed to close positions and cancel orders only.", IDS_REFUSE_CLOSE_ONLY},
    {"Account Status Violation", IDS_REFUSE_ACCOUNT_STATUS},
    {"Trader not enabled for Server Stop orders", IDS_REFUSE_NO_SERVER_STOP},
    {"Trader not enabled for Trail Stop orders", IDS_REFUSE_NO_TRAIL_STOP},
    {"Invalid Symbol", IDS_REASON_INVALID_SYMBOL},
    {"Quote Missing Last/Close Prices", IDS_REFUSE_NO_LAST_CLOSE_CAPTION},
    {"Quote for this symbol does not have a Last or Close price.", IDS_REFUSE_NO_LAST_CLOSE},
    {"Invalid Tif", IDS_REFUSE_INVALID_TIF},
    {"Trader Not Enabled For CLO Orders", IDS_REFUSE_NO_CLO},
    {"FUNARI orders valid for Japanese symbols only", IDS_REFUSE_FUNARI_JAPAN},
    {"Trader not enabled for Order Change", IDS_REFUSE_NO_ORDER_CHANGE},
    {"Unable to enforce board lot.", IDS_REFUSE_BOARD_LOT_NO_QUOTE},
    {"Quote Unavailable", IDS_REFUSE_QUOTE_UNAVAILABLE},
    {"Order quantity is not a multiple of the symbol's board lot (%d).", IDS_REFUSE_BOARD_LOT},
    {"Invalid Order Quantity", IDS_REFUSE_INVALID_QTY},
    {"Trader Not Enabled For OPG Orders", IDS_REFUSE_NO_OPG},
    {"Invalid Smart Swipe thru price.", IDS_REFUSE_SWIPE_PRICE},
    {"Only one order action allowed per second.", IDS_REFUSE_ONE_ACTION},
    {"Unable to enforce price tick.", IDS_REFUSE_NO_PRICE_TICK},
    {"Price Tick Unavailable", IDS_REFUSE_PRICE_TICK_CAPTION},
    {"Order price is not a multiple of the symbol's price tick (%s).", IDS_REFUSE_PRICE_TICK},
    {"Invalid Order Price", IDS_REFUSE_INVALID_PRICE},
    {"Margin exceeded", IDS_REFUSE_MARGIN_LOG},
    {"Buying power exceeded", IDS_REFUSE_BUYING_POWER_LOG},
    {"Long Sale Position Rules Violation", IDS_REFUSE_LONG_SALE_RULES},
    {"Short Sale Position Rules Violation", IDS_REFUSE_SHORT_SALE_RULES},
    {"Order would exceed the maximum position for Options.", IDS_REFUSE_OPTIONS_POSITION},
    {"Account not entitled to open Options positions by selling.", IDS_REFUSE_SELL_TO_OPEN_TEXT},
    {"Sell to Open Violation", IDS_REFUSE_SELL_TO_OPEN},
};

// The text of the language, or the English one where the string table has none.
QString Shown(quint32 id, const QString& english)
{
    const QString shown = LoadResString(id);
    return shown.isEmpty() ? english : shown;
}

// Rows are tried in table order. An exact match wins at once; a row with a placeholder matches by
// the words around it. "Order quantity is not a multiple of the symbol's board lot (100)." meets
// the %d row with "100" left over, which is then put into the translated form. A text that no row
// matches is returned as it came.
QString ShownRefusalText(const QString& english)
{
    for (const auto& t : kRefusalTexts) {
        const QLatin1String form(t.english);
        if (english == form) return Shown(t.id, english);
        // A text with a number in it: the same words around a whole number ("%d") or a price ("%s").
        const bool whole = QString(form).contains(QLatin1String("%d"));
        const qsizetype at = QString(form).indexOf(whole ? QLatin1String("%d") : QLatin1String("%s"));
        if (at < 0) continue;
        // The 2 steps over the placeholder itself, which is two characters long in both its forms.
        const QString before = QString(form).left(at), after = QString(form).mid(at + 2);
        // The length test asks for at least one character between the two halves and keeps them
        // from overlapping, so the length taken for the filled-in part below is positive.
        if (english.size() <= before.size() + after.size() || !english.startsWith(before) || !english.endsWith(after))
            continue;
        const QString filled = english.mid(before.size(), english.size() - before.size() - after.size());
        // A %s row accepts whatever stands in the gap, since a price arrives already formatted. A
        // %d row needs a whole number there; if it does not parse, the search goes on with the
        // next row.
        if (!whole) return ResFormat(Shown(t.id, QString(form)), filled);
        bool number = false;
        const int value = filled.toInt(&number);
        if (number) return ResFormat(Shown(t.id, QString(form)), value);
    }
    return english;
}
} // namespace

void COrderCheckHostUi::ShowReport(CDataSocket* client, CRegBase* window, const QString& text, const QString& line,
                                   const QString& title)
{
    // A client program reads the texts as codes; the trader reads them in the language.
    CReportNotice notice;
    notice.heading = client ? text : ShownRefusalText(text);
    notice.text = line;
    notice.title = client ? title : ShownRefusalText(title);
    m_global.GetWindowHost().ShowReportModeless(client, window, notice);
}

void COrderCheckHostUi::ShowMessage(CRegBase* window, const QString& caption, const QString& text, int icon)
{
    m_global.GetWindowHost().ShowMessageBoxOver(window, caption, text, icon);
}

void COrderCheckHostUi::SetStatusText(int pane, const QString& text)
{
    m_global.GetWindowHost().SetStatusText(pane, text);
}

void COrderCheckHostUi::Pump()
{
    // Sets the pace of CountAction's retry loop: one try for a slot about every 20 ms instead of a
    // busy spin.
    m_global.GetWindowHost().WaitMs(20);
}

int COrderCheckHostUi::ReadSettingInt(const QString& section, const QString& key, int defaultValue)
{
    return m_global.GetWindowHost().ReadSettingInt(section, key, defaultValue);
}

double COrderCheckHostUi::ReadSettingDouble(const QString& section, const QString& key, double defaultValue)
{
    bool ok = false;
    const double value = m_global.GetWindowHost().ReadSettingString(section, key).trimmed().toDouble(&ok);
    return ok ? value : defaultValue;
}

// Holds the implementations the checker uses until a caller sets others. They live in one object
// owned by the checker, so the three interface pointers stay valid for as long as the checker
// does.
struct COrderChecker::CDefaults {
    explicit CDefaults(CGlobal& global) : ui(global), sink(global) {}
    COrderCheckHostUi ui;
    OrderCheckDefaults::COrderCheckSystemClock clock;
    OrderCheckDefaults::COrderCheckServerSink sink;
};

COrderChecker::COrderChecker(CGlobal& global) : m_global(global), m_defaults(new CDefaults(global))
{
    m_ui = &m_defaults->ui;
    m_clock = &m_defaults->clock;
    m_sink = &m_defaults->sink;
}

COrderChecker::~COrderChecker()
{
    // Only the checker's own defaults are deleted. Objects handed in through the setters remain
    // their caller's and have to outlive their use here.
    delete m_defaults;
}

void COrderChecker::SetUi(IOrderCheckUi* ui)
{
    // Null goes back to the built-in implementation, so m_ui can be used without a null test; the
    // clock and the sink follow the same rule.
    m_ui = ui ? ui : &m_defaults->ui;
}

void COrderChecker::SetClock(IOrderClock* clock)
{
    m_clock = clock ? clock : &m_defaults->clock;
}

void COrderChecker::SetSendSink(IOrderSendSink* sink)
{
    m_sink = sink ? sink : &m_defaults->sink;
}

quint32 COrderChecker::Features(int word) const
{
    // The word number indexes the array directly, so a caller must keep it within the array's
    // size.
    return m_global.m_stationCfg.m_features[word];
}

void COrderChecker::ClearPendingAttributes()
{
    m_attributesSet = false;
    // In both quantities -2 means nothing was chosen, -1 means the whole order quantity, and a
    // larger value is the number itself. Resetting to 0 instead would count as a choice and would
    // override the destination's display quantity in ApplyPendingAttributes.
    m_displayQty = -2;
    m_minQty = -2;
    m_pegDiff = m_discretion = m_pegLimit = 0;
    m_pegInstruction = 0;
    m_locateBroker.clear();
    m_locateQty = 0;
    m_locateTime = {};
    m_receivedTimeSet = false;
    m_receivedTime = {};
}

// The last four strings go in through a single arg() call, which substitutes them in one pass, so
// a percent sequence inside a symbol or an account is not taken for a placeholder.
QString COrderChecker::DescribeOrder(const COrderMsg& msg) const
{
    // The trader's line (the log, the refusals' reports): the price words in the language shown.
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(GetSideText(char16_t(msg.m_Side)))
        .arg(msg.m_Qty)
        .arg(msg.m_Sym, ShownPriceWords(CGlobal::FormatMsgPrice(msg, -1)), msg.m_Dest, msg.m_Acct);
}

void COrderChecker::Refuse(CDataSocket* client, CRegBase* window, const COrderMsg& msg, const QString& text,
                           const QString& title)
{
    LogRefusal(text, DescribeOrder(msg));
    // An order with neither a client nor a window behind it has nobody to show a report to, so its
    // refusal is only logged.
    if (client || window) m_ui->ShowReport(client, window, text, DescribeOrder(msg), title);
}

// simplified() folds line breaks and runs of spaces, so a refusal text of several lines still
// takes one line in the log.
void COrderChecker::LogRefusal(const QString& text, const QString& line)
{
    // The session log is the trader's: the reason in the language shown.
    m_global.WriteLog(QStringLiteral("Order refused(%1): %2").arg(ShownRefusalText(text).simplified(), line));
}

// A cancel is described from the cached order with its record id, while a new order or a change is
// described from the message, which holds the values being sent.
void COrderChecker::LogSent(const COrderMsg& msg, bool created, bool cancel)
{
    if (created)
        m_global.WriteLog(QStringLiteral("Order sent(%1): %2").arg(msg.m_TempId, DescribeOrder(msg)));
    else
        m_global.WriteLog(QStringLiteral("%1 sent(RecID %2): %3")
                              .arg(cancel ? QStringLiteral("Cancel") : QStringLiteral("Change"))
                              .arg(msg.m_RecordId)
                              .arg(cancel ? DescribeRecord(msg) : DescribeOrder(msg)));
}

QString COrderChecker::DescribeRecord(const COrderMsg& msg) const
{
    if (COrderUpdateItem* order = m_global.GetCache().FindOrder(msg.m_RecordId)) {
        COrderMsg cached;
        CGlobal::OrderItemToMsg(&cached, order);
        return DescribeOrder(cached);
    }
    // Without a cached order the id alone has to identify it: 17 reads "RecID = 17" and -17 reads
    // "RecID = (17)".
    return QStringLiteral("RecID = ") +
           (msg.m_RecordId < 0 ? QStringLiteral("(%1)").arg(-msg.m_RecordId) : QString::number(msg.m_RecordId));
}

const CQuoteInfo* COrderChecker::LookUpQuote(const COrderMsg& msg)
{
    // The pointer belongs to the cache and can be null. Do not hold it across a question or a
    // wait, because the cache may change meanwhile. The key depends on m_Instrument, so the
    // instrument has to be settled before this is called.
    return m_global.GetCache().FindQuoteInfoByKey(CBaseCache::QualifySymbol(msg.m_Sym, msg.m_Instrument));
}

// ---------------------------------------------------------------- the checked road

QString COrderChecker::CheckAndSendOrder(COrderMsg& msg, CDataSocket* client, CRegBase* window, bool send,
                                         const CQuoteInfo* quote)
{
    const auto product = [] { return CGlobal::GetProductTitle(); };
    // Logs and reports the reason, then yields the empty string that callers read as "not sent",
    // so a check can refuse and return in one statement.
    const auto refuse = [&](const QString& text, const QString& title) {
        Refuse(client, window, msg, text, title);
        return QString();
    };

    // Normalise.
    msg.m_Sym = msg.m_Sym.trimmed();
    // The account name serves as a key for the cache lookups below, so stray spaces have to go
    // before the first of them.
    msg.m_Acct = msg.m_Acct.trimmed();
    // Must come before the attributes, the quote lookup and the instrument tests, all of which
    // read m_Instrument.
    msg.m_Instrument = m_global.GetInstrumentKind(msg.m_Sym, msg.m_Instrument);
    msg.m_TifSeconds = GetTifDurationSeconds(char16_t(msg.m_Tif));
    // A manager's orders carry the manager's origin and 'M'; a trader's the trader's id and 'S'.
    msg.m_OriginPid = m_global.OriginTraderId(true);
    if (window) msg.m_SourceThreadId = window->ReceiverId();
    // Only an unset source is filled in, so a caller that has already marked the order keeps its
    // own mark.
    if (msg.m_Source == 0) msg.m_Source = m_global.OriginSource();

    ApplyPendingAttributes(msg);
    CBaseCache& cache = m_global.GetCache();
    // With "QtyPerSym" the cache keeps a new order's quantity as the symbol's last one.
    cache.RecordLastOrderQty(msg);
    // May be null. The refusal for that comes further down, so a cancel still reaches SubmitOrder
    // when its account is not in the cache.
    CAcctItem* account = cache.FindAccount(msg.m_Acct);

    // Sent at once without a check: only the program's own callers may ask for it.
    if (msg.m_OrderFlags2 & Flag2Unchecked) {
        if (client) {
            m_global.WriteLog(QStringLiteral("Refused a local program's unchecked order: %1").arg(DescribeOrder(msg)));
            return {};
        }
        if (!send) return {};
        // This road skips SendOrderMessage, so such an order takes no action slot, is not given a
        // TempId here, and is not recorded through AddSentOrder.
        if (!PutOnWire(msg)) return {};
        return msg.m_TempId.isEmpty() ? QStringLiteral("OK") : msg.m_TempId;
    }

    const bool replace = msg.HasReason(MsgReasons::Replace);
    if (replace && !(Features(3) & 0x40000000))
        return refuse(QStringLiteral("Trader not enabled for Order Change"), product());
    // Cancels and other messages leave here, before the limits and warnings, which apply to new
    // orders and changes. A message with both Cancel and Replace is treated as a change and stays.
    if (!OrderCheckIsNew(msg) && !replace) return SubmitOrder(msg, account, client, window, send);

    // A question serves the event loop: the account and a quote of the cache may go meanwhile,
    // so both are looked up again after one (a window's own quote is the window's to keep).
    const bool quoteGiven = quote != nullptr;
    if (!quoteGiven) quote = LookUpQuote(msg);
    int questions = m_questions;
    // Compares the question counter with the value last seen: if nothing was asked, the pointers
    // still hold and the lookups are saved. Call it after a step that may ask and before the next
    // use of account or quote.
    const auto reread = [&] {
        if (questions == m_questions) return;
        questions = m_questions;
        account = cache.FindAccount(msg.m_Acct);
        if (!quoteGiven) quote = LookUpQuote(msg);
    };

    const int softLimit = m_ui->ReadSettingInt(kSectionGeneral, QStringLiteral("SoftLmt"), 10000);
    // A limit of zero or less turns the question off. The comparison with m_OldQty spares changes
    // that shrink an order: with the limit at 10000, going from 20000 to 15000 passes silently,
    // while 5000 to 15000 asks.
    if (softLimit > 0 && msg.m_Qty > softLimit && msg.m_Qty > msg.m_OldQty) {
        const QString text = ResFormat(
            Shown(IDS_REFUSE_SOFT_LIMIT_ASK,
                  QStringLiteral("Order quantity exceeds soft share limit of %d.\n\nContinue with order?")),
            softLimit);
        if (!Ask(window, Shown(IDS_REFUSE_SOFT_LIMIT_CAPTION, QStringLiteral("Order Quantity Confirmation")), text,
                 false))
            return {};
        reread();
    }

    // Settled before ComputeOrderValue, which hands the currency to the exchange rate lookup. A
    // currency the order already names is kept.
    if (msg.m_Currency.isEmpty()) msg.m_Currency = m_global.GetOrderCurrency(quote, msg.m_Dest, msg.m_Instrument);

    // With neither a limit nor a stop price, the order's worth can only come from the quote, so
    // under this feature one without a Last or Close price stops the order.
    if ((Features(1) & 0x2000) && msg.m_LmtPrice <= 0 && msg.m_StpPrice <= 0 &&
        (!quote || (quote->m_LastPrice <= 0 && quote->m_ClosePrice <= 0))) {
        Refuse(nullptr, window, msg, QStringLiteral("Quote for this symbol does not have a Last or Close price."),
               QStringLiteral("Quote Missing Last/Close Prices"));
        return {};
    }

    if (!CheckPriceWarnings(msg, quote, window)) return {};
    // The price warnings may have asked the trader something, so the quote is refreshed before the
    // tick and board lot checks read it.
    reread();
    if (m_global.IsHongKongOrJapanSymbol(msg.m_Sym, false) && CheckPriceTicks(msg, quote, window) < 0) return {};

    if (m_global.IsHongKongOrChinaSymbol(msg.m_Sym, false)) {
        if (!quote) return refuse(QStringLiteral("Unable to enforce board lot."), QStringLiteral("Quote Unavailable"));
        const qint32 lot = quote->m_roundLot;
        // A lot of zero or less means the quote names none, and the quantity passes. With a lot of
        // 500, a quantity of 1000 passes and 1200 is refused, since 200 is left over.
        if (lot > 0 && msg.m_Qty % lot != 0)
            return refuse(QStringLiteral("Order quantity is not a multiple of the symbol's board lot (%1).").arg(lot),
                          QStringLiteral("Invalid Order Quantity"));
    }

    // Runs after the price checks and before the value is computed, so that the value matches the
    // price that is sent. The setting is off unless the user turns it on, and futures keep their
    // prices as they are.
    if (m_ui->ReadSettingInt(kSectionMisc, QStringLiteral("SubPennyAdjust"), 0) &&
        (msg.m_Instrument == 'E' || msg.m_Instrument == 'O'))
        RoundSubPenny(msg);

    // Zero asks for the order's own quantity. The result is not tested: when no value can be
    // found, m_ApproxPrice keeps what it held and the order goes on.
    ComputeOrderValue(msg, 0);

    // Trading rights.
    if (msg.m_Instrument == 'F' && !m_global.CanTradeFutures())
        return refuse(QStringLiteral("Trader is not enabled for futures trading."), product());
    if (msg.m_Instrument == 'O' && !m_global.CanTradeOptions())
        return refuse(QStringLiteral("Trader is not enabled for options trading."), product());
    // From here on account is not null; the flag tests and RunInstrumentChecks below dereference
    // it.
    if (!account) return refuse(QStringLiteral("Invalid Account"), product());
    // A one-character symbol has to be a capital letter: "F" passes, "f" and "7" do not. Longer
    // symbols are not examined here.
    if (msg.m_Sym.isEmpty() || (msg.m_Sym.size() == 1 && !(msg.m_Sym[0] >= u'A' && msg.m_Sym[0] <= u'Z')))
        return refuse(QStringLiteral("Invalid Symbol"), product());
    // The side 'C' exists only up to this point. It becomes an ordinary buy with a flag, so the
    // position and sale checks below see 'B'.
    if (msg.m_Side == 'C') {
        if (!(Features(0) & 0x80000)) return refuse(QStringLiteral("Trader Not Enabled For 'Buy To Cover'"), product());
        msg.m_OrderFlags |= FlagBuyToCover;
        msg.m_Side = 'B';
    }
    if ((msg.m_OrderFlags & FlagServerStop) && !(Features(0) & 0x100))
        return refuse(QStringLiteral("Trader not enabled for Server Stop orders"), product());
    // A trailing stop is a market order with the flag; a Canadian order's significant-shareholder
    // mark travels on the same bit with any other price type.
    if ((msg.m_OrderFlags & FlagTrailStop) && msg.m_PriceType == 1 && !(Features(0) & 0x10000))
        return refuse(QStringLiteral("Trader not enabled for Trail Stop orders"), product());
    const int priceType = msg.m_PriceType;
    if ((priceType == 2 || priceType == 6 || priceType == 13) && !(Features(2) & 0x40000))
        return refuse(QStringLiteral("Trader Not Enabled For CLO Orders"), product());
    if (priceType == 28 && !m_global.IsJapanSymbol(msg.m_Sym, false))
        return refuse(QStringLiteral("FUNARI orders valid for Japanese symbols only"), product());

    // Time in force.
    switch (msg.m_Tif) {
    case 0:
    case '?': return refuse(QStringLiteral("Invalid Tif"), product());
    // 'C' is turned into a day order with a flag, and 'N' below into 'I' with its flag and
    // instruction, so from here on the flags carry what the trader chose.
    case 'C':
        msg.m_OrderFlags |= FlagTifClose;
        msg.m_Tif = 'D';
        break;
    case 'G':
    case 'X':
        if (!IsTifAllowed(msg.m_Tif)) return refuse(QStringLiteral("Trader Not Enabled For GTC/GTX Orders"), product());
        break;
    case 'N':
        msg.m_OrderFlags |= FlagIoc;
        msg.m_Tif = 'I';
        // The instruction is added only if it is absent, so an order that already carries it does
        // not get it twice.
        if (!msg.m_ExecInst.contains(u'1')) msg.m_ExecInst = (msg.m_ExecInst + QStringLiteral(" 1")).trimmed();
        break;
    case 'O':
        if (!IsTifAllowed(msg.m_Tif)) return refuse(QStringLiteral("Trader Not Enabled For OPG Orders"), product());
        break;
    default:
        // A change can still carry the instruction and flag that case 'N' gave the order earlier;
        // when it lands here, both are taken off. A new order keeps the instructions it came with.
        if (replace) {
            msg.m_ExecInst = msg.m_ExecInst.remove(u'1').trimmed();
            msg.m_OrderFlags &= ~FlagIoc;
        }
        break;
    }

    // Position and pending quantity: closing orders pass the account status.
    const bool isBuy = IsBuySide(char16_t(msg.m_Side));
    // Signed: above zero for a long position, below zero for a short one. IsClosingOrder relies on
    // that sign.
    const qint32 position = cache.GetPositionQty(msg.m_Acct, msg.m_Sym, msg.m_Instrument, true);
    // Whether orders still pending count toward the position is an account setting, with a
    // separate bit for futures.
    const bool pendingCounted = (account->m_Flags & (msg.m_Instrument == 'F' ? 0x8000 : 0x8)) != 0;
    const qint32 pending = pendingCounted ? cache.GetPendingQty(msg, isBuy, !isBuy, !isBuy, true) : 0;
    qint32 openQty = 0;
    // IsClosingOrder stands first in the condition so that it runs in both cases: it also sets
    // m_CoverPos and openQty, which a short-circuit would skip.
    const bool closing = IsClosingOrder(msg, openQty, position, position + pending) ||
                         (msg.m_OpenClose == 'C' && (account->m_Flags2 & 0x200));
    // IsClosingOrder fills openQty only when an order goes past the position it closes. In the
    // other cases it is still 0, and the whole quantity is taken: a buy of 150 from flat gives
    // 150, while a sale of 150 against 100 held keeps its 50.
    if (openQty < 1) openQty = msg.m_Qty;
    // Selling 80 out of 100 held passes for such an account. Selling 150 does not, because 50 of
    // it would open a new position.
    if ((msg.m_Instrument == 'E' || msg.m_Instrument == 'F') && account->m_AcctStatus == 2 && !closing)
        return refuse(QStringLiteral("This account is allowed to close positions and cancel orders only."),
                      QStringLiteral("Account Status Violation"));

    // The account limits and rules, buying power, desk, sale and options checks of the instrument.
    if (std::optional<QString> done = RunInstrumentChecks(msg, *account, client, window, closing, openQty))
        return *done;
    return SubmitOrder(msg, account, client, window, send);
}

bool COrderChecker::IsTifAllowed(char tif) const
{
    switch (tif) {
    case 'G':
    case 'X': return (Features(0) & 0x20) != 0;
    case 'O': return (Features(3) & 0x20000000) != 0;
    default: return true;
    }
}

bool COrderChecker::Ask(CRegBase* window, const QString& caption, const QString& text, bool warning)
{
    // Questions have to go through Ask or Tell, or raise this counter as SubmitOrder does. One
    // shown without it would leave CheckAndSendOrder using pointers that the event loop may have
    // made stale.
    ++m_questions;
    return m_ui->AskYesNo(window, caption, text, warning);
}

void COrderChecker::Tell(CRegBase* window, const QString& caption, const QString& text, int icon)
{
    ++m_questions;
    m_ui->ShowMessage(window, caption, text, icon);
}

// Fills a new order from what the trader set for it beforehand and from its destination's
// defaults. Changes and cancels are left alone. It needs the resolved instrument to find the
// destination, and it has to stand being run twice on one message.
void COrderChecker::ApplyPendingAttributes(COrderMsg& msg)
{
    if (!OrderCheckIsNew(msg)) return;
    if (m_attributesSet) {
        if (Features(1) & 0x40) {
            msg.m_LocateBroker = m_locateBroker;
            msg.m_LocateQty = m_locateQty;
            msg.m_LocateTime = m_locateTime.isValid() ? m_locateTime.toString(QStringLiteral("HHmmss")) : QString();
        }
        if (m_receivedTimeSet) msg.m_OrderRcvdTime = m_receivedTime.toString(QStringLiteral("HHmmss"));
    }
    // The flag is made to follow the broker field, so a leftover flag cannot stand without a
    // broker. SubmitOrder reads it to decide whether a short sale must ask for a locate.
    if (msg.m_LocateBroker.isEmpty())
        msg.m_OrderFlags &= ~FlagLocate;
    else
        msg.m_OrderFlags |= FlagLocate;

    const CPropDestItemEx* dest = m_global.FindDestination(msg.m_Dest, msg.m_Instrument);
    // Without a known destination the quantities stay as the message has them; SendOrderMessage
    // still brings the display quantity into range.
    if (!dest) return;

    if (!m_minQtyFrozen) {
        qint32 n = m_minQty;
        if (n <= -2)
            n = dest->m_MinQty;
        else
            m_minQtyChosen = true;
        // The first order without a chosen minimum takes the destination's only if it is positive
        // and the order does not already carry 'G'. From then on m_minQtyChosen is set, and the
        // branches below decide.
        if (!m_minQtyChosen) {
            m_minQtyChosen = true;
            if (!msg.m_ExecInst.contains(u'G') && n > 0) msg.m_MinQty = n;
        } else if (n == -1) {
            // Here -1 asks for the whole quantity: an order for 300 gets a minimum of 300. The
            // assignment replaces earlier instructions, so it has to run before the letters
            // appended further down.
            msg.m_MinQty = msg.m_Qty;
            msg.m_ExecInst = QStringLiteral("G");
        } else if (n > 0) {
            msg.m_MinQty = n;
        }
    }
    const auto appendInstruction = [&msg](QChar letter) {
        // Letters are separated by spaces, and trimmed() drops the leading one when the field was
        // empty: '2' added to "" gives "2", added to "G" gives "G 2".
        msg.m_ExecInst = (msg.m_ExecInst + u' ' + letter).trimmed();
    };
    constexpr int pegged = 14;
    // Discretion: the pending amount, else the destination's for an order without one of its own.
    if (msg.m_PriceType != pegged && !IsMarketPriceType(msg.m_PriceType)) {
        if (m_attributesSet)
            msg.m_Discretion = m_discretion;
        else if (dest->m_AllDiscretion && msg.m_Discretion == 0)
            msg.m_Discretion = dest->m_Discretion;
    }
    if (msg.m_PriceType == pegged) {
        // Pending values win as a set, zeros included: a pending limit of 0 replaces a limit price
        // the message brought. The destination's defaults are used only when nothing was set
        // beforehand.
        if (m_attributesSet) {
            msg.m_Discretion = m_discretion;
            msg.m_PegDiff = m_pegDiff;
            msg.m_LmtPrice = m_pegLimit;
            if (m_pegInstruction) appendInstruction(QChar(m_pegInstruction));
        } else {
            // One of these letters means the order already has its peg instruction, so the
            // destination's is not added as a second one.
            const bool hasPeg = std::any_of(msg.m_ExecInst.cbegin(), msg.m_ExecInst.cend(),
                                            [](QChar c) { return c == u'R' || c == u'P' || c == u'M' || c == u'T'; });
            if (!hasPeg && dest->m_PegType) appendInstruction(QLatin1Char(dest->m_PegType));
            if (msg.m_PegDiff == 0) msg.m_PegDiff = dest->m_PegOffset;
            // The peg limit's reference ("(Bid)", a typed price); "NONE" and empty give none.
            const QString reference = dest->m_LimitBase.trimmed();
            if (msg.m_LmtPrice == 0 && !reference.isEmpty() && reference != QLatin1String("NONE"))
                msg.m_LmtPrice = m_global.ComputeRelativePrice(reference, dest->m_LimitOffset, LookUpQuote(msg));
        }
    }
    // Sweep reserve and keep on book; an order checked again (a confirmed reject) keeps one of each.
    if (dest->m_Sweep && !msg.m_ExecInst.contains(u'2')) appendInstruction(u'2');
    if (dest->m_PostNoPref && !msg.m_ExecInst.contains(u'6')) appendInstruction(u'6');
    // A quantity chosen beforehand comes first, then the message's own, then the destination's; a
    // negative value at the end of the chain shows everything. For 500 shares with nothing chosen,
    // a message value of -1 and a floor of 100, the order displays 100.
    if (m_displayQty >= -1)
        msg.m_Display = m_displayQty == -1 ? msg.m_Qty : m_displayQty;
    else if (msg.m_Display < 0)
        msg.m_Display = dest->m_MaxFloor < 0 ? msg.m_Qty : dest->m_MaxFloor;
}

bool COrderChecker::IsClosingOrder(COrderMsg& msg, qint32& openQty, qint32 position, qint32 positionWithPending) const
{
    const bool sells = !IsBuySide(char16_t(msg.m_Side));
    // m_CoverPos looks at the held position alone, so an order can be marked as covering although
    // pending orders already use that position up and the method returns false.
    if ((position > 0 && sells) || (position < 0 && !sells)) msg.m_CoverPos = true;
    if ((positionWithPending > 0 && sells) || (positionWithPending < 0 && !sells)) {
        // For a change, only the quantity still open can trade, so that is what is measured
        // against the position.
        const qint32 q = msg.HasReason(MsgReasons::Replace) ? msg.m_LvsQty : msg.m_Qty;
        const qint32 held = std::abs(positionWithPending);
        if (q <= held) return true;
        // Only the part beyond the position opens something new. With 100 held, a sale of 150
        // returns false with openQty 50; a sale of 80 returns true and leaves openQty untouched.
        openQty = q - held;
    }
    return false;
}

// Puts the order's worth into m_ApproxPrice and returns true, or returns false and leaves the
// field as it was. The price is the limit, else the stop, else the side of the market the order
// would meet, then Last, then Close. A market buy of 200 with the ask at 10.50 gives 2100 before
// the exchange rate.
bool COrderChecker::ComputeOrderValue(COrderMsg& msg, qint32 quantity)
{
    if (quantity < 1) quantity = msg.HasReason(MsgReasons::Replace) ? msg.m_LvsQty : msg.m_Qty;
    // A contract whose point value nothing gives has no dollar value (never its points as dollars).
    if (msg.m_Instrument == 'F' && m_global.GetCache().FuturesPointValueUnknown(msg.m_Sym)) return false;
    // Looked up only when a branch needs it, so for an equity order with a limit or stop price it
    // is still null when passed to the rate lookup.
    const CQuoteInfo* quote = nullptr;
    double price = 0;
    if (msg.m_LmtPrice > 0) {
        price = msg.m_LmtPrice;
    } else if (msg.m_StpPrice > 0) {
        price = msg.m_StpPrice;
    } else {
        quote = LookUpQuote(msg);
        if (!quote) return false;
        const bool buys = IsBuySide(char16_t(msg.m_Side));
        if (buys && quote->m_AskPrice > 0)
            price = quote->m_AskPrice;
        else if (!buys && quote->m_BidPrice > 0)
            price = quote->m_BidPrice;
        else if (quote->m_LastPrice > 0)
            price = quote->m_LastPrice;
        else if (quote->m_ClosePrice > 0)
            price = quote->m_ClosePrice;
        else
            return false;
    }
    double value = double(quantity) * price;
    if (msg.m_Instrument == 'F' || msg.m_Instrument == 'O') {
        // A contract's price is per unit: without its quote's multiplier the dollars are not known
        // (never the points taken for dollars).
        if (!quote) quote = LookUpQuote(msg);
        if (!quote || !(quote->ContractMultiplier() > 0)) return false;
        // Two option contracts at 1.50 with a multiplier of 100 come to 300, not 3.
        value *= quote->ContractMultiplier();
    }
    value *= m_global.GetAcctFxRate(msg.m_Sym, quote, msg.m_Acct, msg.m_Currency);
    msg.m_ApproxPrice = value;
    return true;
}

void COrderChecker::RoundSubPenny(COrderMsg& msg)
{
    const auto round = [](double price) {
        // Zero stands for "no price" in these fields, so it passes through unrounded, as negative
        // prices do.
        if (price <= 0) return price;
        // Prices from one dollar up keep two decimals and lower ones four: 12.347 becomes 12.35,
        // and 0.12346 becomes 0.1235.
        const double scale = price >= 1.0 - kCheckEpsilon ? 100.0 : 10000.0;
        return std::floor(price * scale + 0.5) / scale;
    };
    msg.m_LmtPrice = round(msg.m_LmtPrice);
    msg.m_StpPrice = round(msg.m_StpPrice);
}

bool COrderChecker::IsShortSaleRestricted(int code)
{
    return code == 2 || code == 3 || code == 5;
}

// ---------------------------------------------------------------- submit and send

QString COrderChecker::SubmitOrder(COrderMsg& msg, CAcctItem* account, CDataSocket* client, CRegBase* window, bool send)
{
    CBaseCache& cache = m_global.GetCache();
    // A caller may pass null. If the cache has no such account either, the locate question below
    // is left out and the order goes on.
    if (!account) account = cache.FindAccount(msg.m_Acct);
    const bool replace = msg.HasReason(MsgReasons::Replace);
    if (replace) msg.SetMsgReason(MsgReasons::Replace);
    if (replace || msg.HasReason(MsgReasons::Cancel)) {
        // The cache has to accept the cancel or change first; if it does not, nothing is sent and
        // the caller gets the empty result.
        if (!cache.TrackCancelReplace(msg, false)) return {};
    }
    // A short sale of an account that needs a locate asks for one unless it carries it.
    if (msg.m_Instrument == 'E' && IsShortSide(char16_t(msg.m_Side)) && (replace || OrderCheckIsNew(msg)) && account &&
        (account->m_Flags & 0x1000) && !(msg.m_OrderFlags & FlagLocate)) {
        // Counted like the checker's own questions, because the confirmation can serve the event
        // loop. The account pointer is not used after it.
        ++m_questions;
        if (cache.ConfirmNysePlusOrder(msg, client, window) < 0) return {};
    }
    return SendOrderMessage(msg, client, window, send);
}

bool COrderChecker::TakeActionSlot()
{
    // This feature lifts the limit altogether, so nothing is counted either.
    if (Features(0) & 0x10000000) return true;
    const qint64 now = m_clock->NowSecs();
    // Any other second opens a fresh count, so a clock set back does not block sending. The limit
    // holds per clock second and not over a sliding interval: actions late in one second do not
    // weigh on the next.
    if (now != m_currentSecond) {
        m_currentSecond = now;
        m_actionsThisSecond = 0;
    }
    // A refused try is not counted, so CountAction can repeat it without using up the next
    // second's slots.
    if (m_actionsThisSecond >= MaxActionsPerSecond) return false;
    ++m_actionsThisSecond;
    return true;
}

void COrderChecker::CountAction(const QString& waitText)
{
    // The usual case returns here without touching the status bar; the waiting text appears only
    // when the second is full.
    if (TakeActionSlot()) return;
    m_ui->SetStatusText(0, waitText);
    // The waiting action counts in the second it goes out in, with the automation's ones
    // that go out during the wait.
    while (!TakeActionSlot())
        m_ui->Pump();
    m_ui->SetStatusText(0, QString());
}

QString COrderChecker::SendOrderMessage(COrderMsg& msg, CDataSocket* client, CRegBase* window, bool send)
{
    CBaseCache& cache = m_global.GetCache();
    if (m_ui->ReadSettingInt(kSectionMisc, QStringLiteral("DayToExt"), 0)) msg.m_OrderFlags2 |= Flag2DayToExt;

    // The market status is copied onto the message only when the listing exchange is known and the
    // cache has an entry for it; otherwise the message's own fields stand.
    if (msg.m_ListingExch) {
        if (const CMdxInfo* status = cache.FindMdxInfo(msg.m_Sym, QString(QLatin1Char(msg.m_ListingExch)))) {
            msg.m_Imbalance = status->Imbalance;
            msg.m_HaltReason = char(status->HaltReason);
            if (IsShortSaleRestricted(status->ShortRestriction)) msg.m_OrderFlags2 |= Flag2ShortRestricted;
        }
    }
    const bool created = OrderCheckIsNew(msg);
    const bool cancel = msg.HasReason(MsgReasons::Cancel);
    if (created) {
        FillQuotePrices(msg);
        // An id still on the message comes from an attempt that could not go out, and it is used
        // again so that the retry is the same order.
        if (msg.m_TempId.isEmpty()) msg.m_TempId = NewTempId();
        // A negative display quantity, or one above the order's size, means the whole order is
        // shown: -1 or 900 on an order for 500 both become 500.
        if (msg.m_Display < 0 || msg.m_Display > msg.m_Qty) msg.m_Display = msg.m_Qty;
        if (msg.m_Dest == QLatin1String("SWIPE") && (Features(0) & 0x20000) &&
            !m_global.IsBrazilSymbol(msg.m_Sym, false))
            return StartSmartSwipe(msg, client, window);
    } else {
        // A change is bounded by the quantity still open instead of the total.
        if (msg.HasReason(MsgReasons::Replace) && (msg.m_Display < 0 || msg.m_Display > msg.m_LvsQty))
            msg.m_Display = msg.m_LvsQty;
        // The test also records the time of the action, so it must run only once for a given
        // action.
        if (!IsActionAllowedNow(msg.m_RecordId)) {
            const QString text = QStringLiteral("Only one order action allowed per second.");
            // Refuse would describe the message. A cancel or a change is named by its cached order
            // instead, so the log entry and the report are made here.
            const QString line = DescribeRecord(msg);
            LogRefusal(text, line);
            if (client || window) m_ui->ShowReport(client, window, text, line, CGlobal::GetProductTitle());
            return {};
        }
    }

    // A new order is cached as the trader wrote it, before the send brings it to the
    // server's form; one that could not go out goes from the cache again, and keeps its
    // TempId for the caller's retry.
    COrderUpdateItem* recorded = created ? cache.AddSentOrder(msg) : nullptr;
    // Without send the order has still been checked, given its id and, if new, cached; only the
    // action slot, the wire and the log are left out.
    if (send) {
        CountAction(cancel ? Shown(IDS_CANCELS_QUEUED, QStringLiteral("Sending queued cancels..."))
                           : Shown(IDS_ORDERS_QUEUED, QStringLiteral("Sending queued orders...")));
        msg.m_OriginPid = m_global.OriginTraderId(true);
        // The early return on failure comes before the TempId is cleared below, which is what
        // leaves it there for a retry.
        if (!PutOnWire(msg)) {
            m_global.WriteLog(QStringLiteral("Order not sent(no data server connection): %1")
                                  .arg(cancel ? DescribeRecord(msg) : DescribeOrder(msg)));
            if (created) cache.DropUnconfirmedOrder(msg);
            return {};
        }
        LogSent(msg, created, cancel);
        // Only a new order has a recorded item, so changes and cancels give the monitors no notice
        // here.
        if (recorded) NotifyMonitors(*recorded, 'A');
    }
    const QString tempId = msg.m_TempId;
    msg.m_TempId.clear(); // a message filled and sent again takes a new one
    if (msg.HasReason(MsgReasons::Replace) && (msg.m_OrderFlags2 & Flag2ReplaceOk)) return QStringLiteral("OK");
    // A cancel may have no TempId, and an empty string would read as a refusal, so "OK" stands in
    // for it.
    return tempId.isEmpty() ? QStringLiteral("OK") : tempId;
}

QString COrderChecker::StartSmartSwipe(COrderMsg& msg, CDataSocket* client, CRegBase* window)
{
    const auto refuse = [&](const QString& text) {
        Refuse(client, window, msg, text, CGlobal::GetProductTitle());
        // Unlike a failed send, a refused swipe gives up its id, so a corrected order starts with
        // a new one.
        msg.m_TempId.clear();
        return QString();
    };
    if (msg.m_LmtPrice <= 0 && msg.m_PriceType != 5) return refuse(QStringLiteral("Invalid Smart Swipe thru price."));
    const bool option = msg.m_Instrument == 'O';
    // For a swipe this field holds the name of the swipe list; when it is left blank, the user's
    // default for options or for the other instruments is read.
    if (msg.m_ExecBroker.isEmpty())
        msg.m_ExecBroker =
            m_ui->ReadSettingText(kSectionMisc, option ? QStringLiteral("DefSwipeOpt") : QStringLiteral("DefSwipe"))
                .trimmed();
    CBaseCache& cache = m_global.GetCache();
    CSwipeList list;
    // Option lists are stored under the name with "_^" added, so a list FAST for options is looked
    // up as "FAST_^".
    if (!cache.FindSwipeList(msg.m_ExecBroker + (option ? QStringLiteral("_^") : QString()), list))
        return refuse(ResFormat(LoadResString(IDS_SWIPE_INVALID_LIST), msg.m_ExecBroker));
    // The swipe's children go out and are cached under its temporary id; the order itself never
    // reaches the server, so it is not cached as sent (it would stay open for good).
    const QString tempId = msg.m_TempId;
    cache.StartSwipeOrder(msg, client, window);
    msg.m_TempId.clear();
    return tempId;
}

bool COrderChecker::PutOnWire(COrderMsg& msg)
{
    // The origin is where the order leaves from: the data link's own end.
    CDataSocket* link = m_global.GetDataSocket();
    // Fills in the source fields, so the origin has to be copied from them afterwards. With no
    // live link they keep their earlier values.
    if (CDataSocket::IsLive(link)) link->FillSourceInfo(msg);
    msg.m_OriginHostName = msg.m_SourceHostName;
    msg.m_OriginIp = msg.m_SourceIp;
    if (!m_sink->Send(msg)) return false;
    // Noted only after the sink has accepted the message, so an order that failed to leave is not
    // taken for one on the wire.
    if (OrderCheckIsNew(msg)) m_global.GetCache().NoteOrderOnWire(msg);
    return true;
}

void COrderChecker::NotifyMonitors(COrderUpdateItem& order, char action)
{
    constexpr int orderMonitorWindow = 156;
    // Ends early when no monitor window is open, which saves building an update nobody would
    // receive.
    if (m_global.GetWindowHost().CountFramesOfType(orderMonitorWindow) == 0) return;
    COrderUpdateMsg update;
    switch (order.m_Instrument) {
    case 'F': update.m_type = MsgTypes::FuturesOrderUpdateMsg; break;
    case 'O': update.m_type = MsgTypes::OptionsOrderUpdateMsg; break;
    case 'X': update.m_type = MsgTypes::ForexOrderUpdateMsg; break;
    // Equities and instruments without a type of their own share the general update.
    default: update.m_type = MsgTypes::OrderUpdateMsg; break;
    }
    update.FillFromItem(order);
    update.m_Action = action;
    m_global.DispatchToType(update, orderMonitorWindow, nullptr, &order);
}

QString COrderChecker::NewTempId()
{
    const int value = m_tempCounter;
    // The counter runs from 0 to MaxTempCounter and then starts again. It is not reset with the
    // second, so an id can repeat only if the whole range is used up within one stamp.
    m_tempCounter = value + 1 > MaxTempCounter ? 0 : value + 1;
    // The local time text once a second: the time zone lookup is dear.
    const qint64 now = m_clock->NowSecs();
    // The empty test covers the first call, when no stamp has been made yet.
    if (now != m_stampSecond || m_stamp.isEmpty()) {
        m_stampSecond = now;
        // Dropping the first three digits of the year leaves eleven characters: the year's last
        // digit, then month, day and time.
        m_stamp = m_clock->NowLocal().toString(QStringLiteral("yyyyMMddHHmmss")).mid(3);
    }
    return m_global.GetTraderId() + QLatin1Char('-') + m_stamp + QLatin1Char('-') + QString::number(value);
}

bool COrderChecker::IsActionAllowedNow(qint32 recordId)
{
    // Ids below 1 are let through without a record of the time, since they give no key to tell one
    // order from another; AllowOrderAction uses the ClOrdId for those.
    if (recordId < 1) return true;
    return AllowActionOf(QString::number(recordId));
}

bool COrderChecker::AllowOrderAction(qint32 recordId, const QString& oldClOrdId)
{
    if (recordId > 0 || oldClOrdId.isEmpty()) return IsActionAllowedNow(recordId);
    // Not a number: never taken for a record id's time.
    return AllowActionOf(QStringLiteral("ClOrdId ") + oldClOrdId);
}

bool COrderChecker::AllowActionOf(const QString& key)
{
    const qint64 now = m_clock->NowSecs();
    CBaseCache& cache = m_global.GetCache();
    // The entry has to be read before SetOrderActionTime writes the new time, or the test would
    // compare now with itself and refuse.
    const auto it = cache.m_orderActionTimes.find(key);
    // Whole seconds are compared, so two actions on one order pass if a second boundary lies
    // between them, however close they are. Asking twice within one second refuses the second
    // call.
    const bool allowed = it == cache.m_orderActionTimes.end() || it->second != now;
    cache.SetOrderActionTime(key, now);
    return allowed;
}

void COrderChecker::FillQuotePrices(COrderMsg& msg)
{
    const CQuoteInfo* quote = LookUpQuote(msg);
    // With no quote the message keeps the prices it came with instead of having them set to zero.
    if (!quote) return;
    msg.m_LastPrice = quote->m_LastPrice;
    msg.m_BidPrice = quote->m_BidPrice;
    msg.m_AskPrice = quote->m_AskPrice;
}
