// COrderChecker's price warnings, price ticks and the price type of an order window's texts.
#include <cmath>

#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/cache/WindowHost.h"
#include "core/global/DisplayTexts.h"
#include "core/global/Global.h"
#include "core/orders/OrderChecker.h"
#include "platform/ResFormat.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/records/BasketMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"

namespace {
// Slack for binary rounding, in price differences and in tick quotients alike: a limit exactly on
// a boundary must not count as beyond it.
constexpr double kPriceEpsilon = 1e-10;
constexpr int kPriceWarnIcon = NoticeIcons::Exclamation;
const QString kPriceSection = QStringLiteral("OES-Misc");

// The warning's texts in the program's language, English without a language library.
QString PriceWarnText(quint32 id, const char* english)
{
    const QString text = LoadResString(id);
    return text.isEmpty() ? QString::fromUtf8(english) : text;
}
QString PriceNoQuote()
{
    return PriceWarnText(IDS_PRICE_WARNING_NO_QUOTE, "Quote unavailable - Unable to enforce the local price warning "
                                                     "settings.\n\nDo you want to continue with this order?");
}
QString PriceAway(bool above, const QString& price)
{
    return ResFormat(
        above ? PriceWarnText(IDS_PRICE_WARNING_ABOVE, "You are bidding above your acceptable market price of "
                                                       "$%s.\n\nDo you want to continue with this order?")
              : PriceWarnText(IDS_PRICE_WARNING_BELOW, "You are offering below your acceptable market price of "
                                                       "$%s.\n\nDo you want to continue with this order?"),
        price);
}
} // namespace

// Two layers run in turn. The window's settings only ask, and a Yes goes on to the account's
// threshold, which refuses without a question. False means the order must not go, either because
// the trader declined or because the account or its threshold refused it.
bool COrderChecker::CheckPriceWarnings(COrderMsg& msg, const CQuoteInfo* quote, CRegBase* window)
{
    // Orders without a limit price, stop types 7 and 8 and the SWIPE destination leave here, so
    // they skip the account lookup and threshold as well as the questions.
    if (msg.m_LmtPrice <= 0 || msg.m_PriceType == 7 || msg.m_PriceType == 8 || msg.m_Dest == QLatin1String("SWIPE"))
        return true;
    if (!quote) quote = LookUpQuote(msg);
    const bool buys = IsBuySide(char16_t(msg.m_Side));
    const double limit = msg.m_LmtPrice;

    // Without a window nobody can be asked, so the settings are skipped; the account's threshold
    // below still applies, just without a box.
    if (window) {
        const QString suffix = msg.m_Instrument == 'O' ? QStringLiteral("Opt") : QString();
        // An option reads the key with "Opt" appended and falls back to the plain key's value, so
        // "PriceWarnConfirmOpt" overrides "PriceWarnConfirm" only when it is set.
        const auto readInt = [&](const char* key, int plainDefault) {
            const int plain = m_ui->ReadSettingInt(kPriceSection, QLatin1String(key), plainDefault);
            return suffix.isEmpty() ? plain : m_ui->ReadSettingInt(kPriceSection, QLatin1String(key) + suffix, plain);
        };
        // The allowed distance from a reference price: an amount, or a percentage with unit 1.
        const auto distance = [&](const char* key, const char* unitKey, double reference) {
            // With unit 1 a value of 2 on a reference of 50 gives 50 / 100 * 2 = 1.00; with
            // another unit the same 2 is an amount of 2.00.
            const double plain = m_ui->ReadSettingDouble(kPriceSection, QLatin1String(key), 0);
            const double value =
                suffix.isEmpty() ? plain : m_ui->ReadSettingDouble(kPriceSection, QLatin1String(key) + suffix, plain);
            return readInt(unitKey, 0) == 1 ? reference / 100.0 * value : value;
        };
        // Each question has to go through here: the lambda replaces the captured quote even after
        // a Yes, so the later steps never read the pointer held before the box opened. The new one
        // may be null.
        const auto ask = [&](const QString& text) {
            const bool yes = Ask(window, PriceWarnText(IDS_PRICE_WARNING_CAPTION, "Price Warning"), text, true);
            quote = LookUpQuote(msg); // the cache's record may have gone while the box was up
            return yes;
        };
        // Set only by a Yes to a bid or ask distance warning, which then spares the trader the
        // last-price question. A Yes to the missing-quote question leaves it false, so the last
        // price is still tested.
        bool warnedAway = false;
        if (readInt("PriceWarnConfirm", 1)) {
            // A buy is measured against the ask and a sell against the bid. No quote gives 0,
            // which takes the same path as a quote without that price.
            const double reference = !quote ? 0 : buys ? quote->m_AskPrice : quote->m_BidPrice;
            if (reference <= 0) {
                if (!ask(PriceNoQuote())) return false;
            } else if (buys) {
                const double d = distance("AboveAsk", "AskUnit", reference);
                // With an ask of 50.00 and a distance of 0.10, a buy at 50.10 passes and one at
                // 50.11 asks, naming 50.10 as the highest acceptable price. Bidding below the ask
                // makes the difference negative and never asks.
                if ((limit - reference) - d > kPriceEpsilon) {
                    if (!ask(PriceAway(true, m_global.FormatAmount(reference + d, 4)))) return false;
                    warnedAway = true;
                }
            } else {
                const double d = distance("BelowBid", "BidUnit", reference);
                if ((reference - d) - limit > kPriceEpsilon) {
                    if (!ask(PriceAway(false, m_global.FormatAmount(reference - d, 4)))) return false;
                    warnedAway = true;
                }
            }
        }
        // Off unless the setting turns it on, whereas the bid and ask test above is on by default.
        if (!warnedAway && readInt("LastPriceConfirm", 0)) {
            const double last = quote ? quote->m_LastPrice : 0;
            if (last <= 0) {
                if (!ask(PriceNoQuote())) return false;
            } else {
                const double d = distance("AwayFromLast", "LastUnit", last);
                if (buys && (limit - last) - d > kPriceEpsilon) {
                    if (!ask(PriceAway(true, m_global.FormatAmount(last + d, 4)))) return false;
                } else if (!buys && (last - d) - limit > kPriceEpsilon) {
                    if (!ask(PriceAway(false, m_global.FormatAmount(last - d, 4)))) return false;
                }
            }
        }
    }

    // The account's threshold: asked questions may have let the account go; look it up now.
    const CAcctItem* account = m_global.GetCache().FindAccount(msg.m_Acct);
    if (!account) {
        // Logged even without a window, so that an unattended order leaves a trace of the refusal.
        LogRefusal(QStringLiteral("Invalid Account"), DescribeOrder(msg));
        if (window)
            m_ui->ShowReport(nullptr, window, QStringLiteral("Invalid Account"), DescribeOrder(msg),
                             CGlobal::GetProductTitle());
        return false;
    }
    const bool options = msg.m_Instrument == 'O';
    double threshold = options ? account->m_OptionsAwayValue : account->m_AwayValue;
    // Zero or less switches the threshold off, and the order passes without needing a last price.
    if (threshold <= 0) return true;
    const QString caption = QStringLiteral("Order Not Sent (Threshold)");
    if (!quote) quote = LookUpQuote(msg);
    const double last = quote ? quote->m_LastPrice : 0;
    // An active threshold cannot be judged without a last price, so the order is refused here,
    // where the window's settings would let the trader decide.
    if (last <= 0) {
        if (window)
            Tell(window, caption,
                 QStringLiteral("Quote unavailable - Unable to enforce the account's threshold settings."),
                 kPriceWarnIcon);
        return false;
    }
    // Unit 1 turns the percentage into an amount of the last price: 5 on a last of 20 becomes
    // 1.00, so buys above 21.00 and sells below 19.00 are refused.
    if ((options ? account->m_OptionsAwayUnit : account->m_AwayUnit) == 1) threshold = last / 100.0 * threshold;
    QString text;
    if (buys && (limit - last) - threshold > kPriceEpsilon)
        text = QStringLiteral("You are bidding above your account's threshold of $%1.")
                   .arg(m_global.FormatAmount(last + threshold, 4));
    else if (!buys && (last - threshold) - limit > kPriceEpsilon)
        text = QStringLiteral("You are offering below your account's threshold of $%1.")
                   .arg(m_global.FormatAmount(last - threshold, 4));
    // The text doubles as the verdict: it stays empty when the limit lies within the threshold.
    if (text.isEmpty()) return true;
    if (window) Tell(window, caption, text, kPriceWarnIcon);
    return false;
}

// Tests the limit price, then the stop price, and returns the first negative code. Without a quote
// the tick is 0, which refuses an order that has either price but passes one that has neither.
int COrderChecker::CheckPriceTicks(COrderMsg& msg, const CQuoteInfo* quote, CRegBase* window)
{
    const double tick = quote ? m_global.GetTickSize(msg.m_Sym, m_global.m_defaultPriceStep) : 0;
    const int limit = CheckPriceTick(msg.m_LmtPrice, tick, msg, quote, window);
    if (limit < 0) return limit;
    return CheckPriceTick(msg.m_StpPrice, tick, msg, quote, window);
}

int COrderChecker::CheckPriceTick(double price, double tick, COrderMsg& msg, const CQuoteInfo* quote, CRegBase* window)
{
    // This must come before the tick test: an unset price passes even when no tick is known, as
    // with a plain market order.
    if (price <= 0) return 0;
    if (tick <= 0) {
        const QString text = QStringLiteral("Unable to enforce price tick.");
        LogRefusal(text, DescribeOrder(msg));
        if (window)
            m_ui->ShowReport(nullptr, window, text, DescribeOrder(msg),
                             quote ? QStringLiteral("Price Tick Unavailable") : QStringLiteral("Quote Unavailable"));
        // -2 means there was a quote but no usable tick, -3 that there was no quote; -1 below is a
        // price off the tick.
        return quote ? -2 : -3;
    }
    if (!IsPriceMultipleOfTick(price, tick)) {
        const QString text = QStringLiteral("Order price is not a multiple of the symbol's price tick (%1).")
                                 .arg(m_global.FormatNumber(tick, 0, 6, false));
        LogRefusal(text, DescribeOrder(msg));
        if (window) m_ui->ShowReport(nullptr, window, text, DescribeOrder(msg), QStringLiteral("Invalid Order Price"));
        return -1;
    }
    return 0;
}

// The small addition before the floor rescues quotients that land just under a whole number: 0.3 /
// 0.1 comes out slightly below 3, is floored to 3 and passes. 10.005 on a tick of 0.01 gives about
// 1000.5 and fails. The tick must not be zero; CheckPriceTick rules that out first.
bool COrderChecker::IsPriceMultipleOfTick(double price, double tick)
{
    const double q = price / tick;
    const double n = std::floor(q + kPriceEpsilon);
    return std::fabs(q - n) < kPriceEpsilon && n > 0;
}

// ---------------------------------------------------------------- price type

void COrderChecker::SetOrderPriceType(COrderMsg& msg, const QString& priceText, const QString& typeText,
                                      double secondPrice, const CQuoteInfo* quote)
{
    // Values left from an earlier choice go first, because each branch below sets only the flags
    // and prices it needs.
    msg.m_OrderFlags &= ~(FlagServerStop | FlagTrailStop);
    msg.m_LmtPrice = 0;
    msg.m_StpPrice = 0;
    // The words as the trader picks them in the language, or their codes (settings, client programs).
    const QString priceWord = PriceWordCode(priceText), type = PriceWordCode(typeText);
    static const struct {
        const char* word;
        int priceType;
    } kWords[] = {{"MKT", 1}, {"MKT CLO", 2}, {"CLO", 13}, {"PEG", 14}, {"MTL", 15}, {"No Delta", 5}};
    // These words carry no price to evaluate, so a match returns before the price text is parsed.
    // The whole word has to match, which keeps "MKT" from catching "MKT CLO".
    for (const auto& w : kWords) {
        if (priceWord != QLatin1String(w.word)) continue;
        msg.m_PriceType = w.priceType;
        if (w.priceType == 14) msg.m_LmtPrice = secondPrice;
        // The negative limit makes the price warnings and tick checks pass over this order,
        // although it shares type 5 with an ordinary limit order.
        if (w.priceType == 5) msg.m_LmtPrice = -1.0;
        return;
    }
    // The price as the trader reads it: evaluated, formatted and read back.
    const double evaluated = m_global.EvalPriceText(priceText, quote);
    const double price = ParsePriceText(FormatDoubleGrouped(evaluated, false));
    if (type == QLatin1String("STP") || type == QLatin1String("S-STP")) {
        msg.m_StpPrice = price;
        msg.m_PriceType = 7;
    } else if (type == QLatin1String("STP LMT") || type == QLatin1String("S-STP LMT")) {
        msg.m_StpPrice = price;
        msg.m_LmtPrice = secondPrice;
        msg.m_PriceType = 8;
    } else if (type == QLatin1String("T-STP")) {
        // The price text is the trailing amount here and not a price level. Limit and stop stay 0,
        // so the tick checks have nothing to test, and the order takes the same type as "MKT".
        msg.m_OrderFlags |= FlagTrailStop;
        msg.m_TrailAmt = price;
        msg.m_TrailInc = secondPrice;
        msg.m_PriceType = 1;
        return;
    } else {
        msg.m_LmtPrice = price;
        // Any unrecognised type text ends up as 5, with the evaluated price as its limit.
        msg.m_PriceType = type == QLatin1String("CLO") ? 6 : type == QLatin1String("FUNARI") ? 28 : 5;
        return;
    }
    // Only the two stop branches get this far; the "S-" spelling differs from the plain one by
    // this flag alone.
    if (type.startsWith(QLatin1String("S-"))) msg.m_OrderFlags |= FlagServerStop;
}

int COrderChecker::BasketPriceType(const QString& text)
{
    static const struct {
        bool exact;
        const char* word;
        int priceType;
    } kBasket[] = {
        {false, "Last%", 25}, {false, "Bid%", 26}, {false, "Ask%", 27}, {false, "YClo%", 24}, {true, "MKT", 1},
        {true, "MKT CLO", 2}, {true, "CLO", 13},   {true, "PEG", 14},   {true, "MTL", 15},    {false, "Last", 16},
        {false, "Bid", 17},   {false, "Ask", 18},  {false, "YClo", 23}, {false, "High", 21},  {false, "Low", 22},
        {false, "OpB", 19},   {false, "OpA", 20},
    };
    // The first match wins and most entries match anywhere in the text, so the order of the table
    // matters: "Last%" must stand before "Last", or "Last%+1" would give 16 and not 25. The
    // comparison is case-sensitive.
    for (const auto& b : kBasket)
        if (b.exact ? text == QLatin1String(b.word) : text.contains(QLatin1String(b.word))) return b.priceType;
    // A text with none of the words, such as "12.50", counts as a plain limit price.
    return 5;
}

// Stores the type alone; the price text is not evaluated or kept here.
void COrderChecker::SetBasketPriceType(CBasketOrderMsg& msg, const QString& priceText)
{
    msg.m_PriceType = BasketPriceType(priceText);
}
