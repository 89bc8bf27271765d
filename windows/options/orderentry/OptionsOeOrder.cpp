/*
 * Checks an options order, fills the order message from the form, and turns an option chain into
 * the choices the form offers. For an order from the form, ValidateOrderFields runs first, since
 * it trims the fields and may settle open or close, and BuildOrder then copies those same fields.
 * An order from a hot key is checked as a finished message by ValidateHotKeyOrder. The contract
 * functions write expirations and strikes as texts, and SameTerms finds a series again by
 * comparing those texts.
 */
#include "windows/options/orderentry/OptionsOeOrder.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QDate>
#include <QHash>

#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/framework/ProtocolEnums.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "core/cache/OptionTexts.h"
#include "core/global/DisplayTexts.h"
#include "core/cache/QuoteInfo.h"
#include "windows/options/orderentry/OptionsOeIds.h"

using namespace OptionsOeIds;

namespace OptionsOeOrder {

namespace {

// Accepts the word in the window's language and in English, so a field filled with either is
// understood.
bool IsOrdrQty(const QString& text)
{
    return text == LoadResString(IdsOoeOrdrQty) || text == QLatin1String("Ordr qty");
}

// A number's text read as an integer; a text that is no number reads 0.
qint32 TextNumber(const QString& text)
{
    bool ok = false;
    const qint32 value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

// Goes by the sign of the position alone: with -5 held a BUY is CLOSE and a SELL is OPEN. Without
// a known side a flat position still gives OPEN, while a held one gives an empty text because the
// answer depends on the side.
QString DeriveOpenClose(const QString& side, qint32 position)
{
    const QString open = QStringLiteral("OPEN"), close = QStringLiteral("CLOSE");
    if (side == QLatin1String("BUY")) return position < 0 ? close : open;
    if (side == QLatin1String("SELL")) return position > 0 ? close : open;
    return position == 0 ? open : QString();
}

qint32 DisplayQuantity(const Fields& fields)
{
    return IsOrdrQty(fields.displayQty) ? fields.qty : TextNumber(fields.displayQty);
}

// Returns the first failure with its message and the control it concerns, so the order of the
// tests decides which message the trader sees. The fields are changed in place: texts are trimmed,
// and openClose may be filled in once the other tests have passed.
std::optional<FieldError> ValidateOrderFields(Fields& f, const QString& side, qint32 position, const CAcctItem* account)
{
    f.optionSymbol = f.optionSymbol.trimmed();
    f.symbol = f.symbol.trimmed();
    f.account = f.account.trimmed();
    if (f.optionSymbol.isEmpty()) return FieldError{IdsOoeEnterSymbol, IdcOoeSymbol};
    if (f.symbol.isEmpty()) return FieldError{IdsOoeEnterUnderlying, IdcOoeSymbol};
    if (f.expiration.isEmpty()) return FieldError{IdsOoeSelectExpiration, IdcOoeExpiration};
    if (f.strike.isEmpty()) return FieldError{IdsOoeSelectStrike, IdcOoeStrike};
    if (f.callPut.isEmpty()) return FieldError{IdsOoeSelectCallPut, IdcOoeCallPut};
    if (side.isEmpty()) return FieldError{IdsOoeSelectSide, IdcOoeSide};
    if (f.qty <= 0) return FieldError{IdsOoeQtyPositive, IdcOoeQty};
    if (!IsOrdrQty(f.displayQty) && TextNumber(f.displayQty) < 0)
        return FieldError{IdsOoeDisplayNegative, IdcOoeDisplayQty};
    const QString price = f.price.trimmed();
    // A SWIPE order skips the price tests. For other destinations "No Delta" is tested first to
    // get its own message; otherwise the numeric test would report it as a plain invalid price.
    if (f.dest != QLatin1String("SWIPE")) {
        if (price == LoadResString(IDS_PRICE_NO_DELTA) || price == QLatin1String("No Delta"))
            return FieldError{IdsOoeNoDeltaSwipe, IdcOoePrice};
        // Price words and texts starting with a bracket pass without a number. Writing the
        // comparison as !(x > 1e-10) also refuses a value that is not a number.
        if (!IsPriceWord(price) && !price.startsWith(u'(') && !(ParsePriceText(price) > 1e-10))
            return FieldError{IdsOoeInvalidPrice, IdcOoePrice};
    }
    if (f.tif.isEmpty()) return FieldError{IdsOoeSelectTif, IdcOoeTif};
    if (f.account.isEmpty()) return FieldError{IdsOoeEnterAccount, IdcOoeAccount};
    if (!account) return FieldError{IdsOoeAccountNotValid, IdcOoeAccount};
    if (f.dest.isEmpty()) return FieldError{IdsOoeSelectDest, IdcOoeDest};
    // An account with this flag needs the trader's own choice. For the others the field is
    // overwritten with what side and position imply, whatever it held.
    if (account->m_Flags & AccountMarksOpenClose) {
        if (f.openClose.isEmpty()) return FieldError{IdsOoeSelectOpenClose, IdcOoeOpenClose};
    } else {
        f.openClose = DeriveOpenClose(side, position);
    }
    return std::nullopt;
}

// Works on the message itself, because a hot key's order need not match what the form shows.
// accountKnown is the caller's lookup result and is looked at only after an empty account has been
// refused.
std::optional<FieldError> ValidateHotKeyOrder(const COrderMsg& order, bool accountKnown)
{
    if (order.m_Qty <= 0) return FieldError{IdsOoeHkBadQty, IdcOoeQty};
    if (order.m_Sym.trimmed().isEmpty()) return FieldError{IdsOoeHkNoSymbol, IdcOoeSymbol};
    if (order.m_Dest.trimmed().isEmpty()) return FieldError{IdsOoeHkNoDest, IdcOoeDest};
    if (order.m_Acct.trimmed().isEmpty()) return FieldError{IdsOoeHkNoAccount, IdcOoeAccount};
    if (!accountKnown) return FieldError{IdsOoeHkBadAccount, IdcOoeAccount};
    if (order.m_Tif == 0 || order.m_Tif == '?' || GetTifText(char16_t(order.m_Tif)) == QLatin1String("???"))
        return FieldError{IdsOoeHkNoTif, IdcOoeTif};
    if (order.m_Side == 0 || GetSideName(char16_t(order.m_Side)) == QLatin1String("???"))
        return FieldError{IdsOoeHkNoSide, IdcOoeSymbol};
    if (order.m_Dest == QLatin1String("SWIPE")) return std::nullopt;
    if (order.m_PriceType == PriceTypes::Lmt && order.m_LmtPrice < 1e-10) return FieldError{IdsOoeHkBadLimit, IdcOoePrice};
    if (order.m_PriceType == PriceTypes::LmtStp && order.m_StpPrice < 1e-10)
        return FieldError{IdsOoeHkBadStop, IdcOoePrice};
    if (order.m_PriceType == 0) return FieldError{IdsOoeHkUnknownPrice, IdcOoePrice};
    return std::nullopt;
}

// Expects fields that have passed validation. Underlying, strike, maturity and put or call come
// from the quote record rather than the form's texts, which are rounded or translated for display.
// The price is not set here and is left to the caller.
void BuildOrder(COrderMsg& order, const Fields& f, const QString& side, const CQuoteInfo& quote, bool coveredSetting)
{
    order.AddMsgReason(MsgReasons::Create);
    order.m_Instrument = 'O';
    // The window's own side words, whatever language its texts are in.
    order.m_Side = side == QLatin1String("BUY") ? 'B' : side == QLatin1String("SELL") ? 'S' : char(ParseSideText(side));
    order.m_Qty = f.qty;
    order.m_Sym = f.optionSymbol;
    order.m_Underlying = quote.m_Underlying;
    order.m_Tif = char(ParseTifText(f.tif));
    order.m_Acct = f.account;
    order.m_Dest = f.dest;
    order.m_StrikePrice = quote.m_StrikePrice;
    order.m_Maturity = quote.m_Maturity;
    order.m_PutCall = quote.m_PutCall;
    // Anything without the word CLOSE, an empty text included, becomes an opening order.
    order.m_OpenClose = f.openClose.contains(QLatin1String("CLOSE")) ? 'C' : 'O';
    order.m_Display = DisplayQuantity(f);
    // All-or-none, currency and the SWIPE list count only while the form is expanded; when
    // collapsed their values are ignored and cover comes from the setting.
    if (f.expanded) {
        if (f.aon) order.m_ExecInst = QStringLiteral("G");
        order.m_CoverUncover = f.covered ? 'C' : 'U';
        order.m_Currency = f.currency;
        if (f.dest == QLatin1String("SWIPE") && f.swipeList != QLatin1String("Default"))
            order.m_ExecBroker = f.swipeList;
    } else {
        order.m_CoverUncover = coveredSetting ? 'C' : 'U';
    }
}

} // namespace OptionsOeOrder

namespace OptionsOeContracts {

QString ExpirationText(const QString& maturity)
{
    return OptionTexts::FormatExpiryDate(maturity, OptionTexts::Monthly);
}

// Dates written yyyyMMdd sort as text in calendar order, so plain string comparison both drops the
// expired series and orders the rest; a series expiring today is kept. Duplicates are removed
// twice, since two different maturities may share one shown text.
QStringList Expirations(const std::vector<CQuoteItem>& chain, const QDate& today)
{
    const QString first = today.toString(QStringLiteral("yyyyMMdd"));
    QStringList maturities;
    maturities.reserve(32);
    for (const CQuoteItem& item : chain)
        if (item.m_Maturity.size() >= 8 && item.m_Maturity.left(8) >= first && !maturities.contains(item.m_Maturity))
            maturities.append(item.m_Maturity);
    std::sort(maturities.begin(), maturities.end());
    QStringList out;
    out.reserve(maturities.size());
    for (const QString& m : maturities)
        if (const QString text = ExpirationText(m); !out.contains(text)) out.append(text);
    return out;
}

QStringList Strikes(const std::vector<CQuoteItem>& chain, const QString& expiration)
{
    // Low to high, each series before the first taken at its strike or above (at one strike the
    // later series first), each text once.
    std::vector<std::pair<double, QString>> strikes;
    QHash<QString, bool> shown; // a maturity's text worked out once
    for (const CQuoteItem& item : chain) {
        auto at = shown.find(item.m_Maturity);
        if (at == shown.end()) at = shown.insert(item.m_Maturity, ExpirationText(item.m_Maturity) == expiration);
        if (!*at) continue;
        // The first entry at or above the strike marks the place. With 100 and 105 listed, another
        // 100 goes in front of the first 100.
        const auto before = std::find_if(strikes.begin(), strikes.end(),
                                         [&](const auto& s) { return s.first >= item.m_StrikePrice; });
        strikes.emplace(before, item.m_StrikePrice, StrikeText(item));
    }
    QStringList out;
    out.reserve(qsizetype(strikes.size()));
    // Walking from the high end and prepending keeps the list low to high; of two equal texts the
    // one placed higher stays.
    for (auto it = strikes.rbegin(); it != strikes.rend(); ++it)
        if (!out.contains(it->second)) out.prepend(it->second);
    return out;
}

QString StrikeText(double strike)
{
    return FormatPriceDecimals(strike, 0, false, true);
}

// For the symbol "XYZ7 270115C100" with underlying XYZ and strike 100 the text is "100 (XYZ7)",
// which tells it from the plain XYZ series at the same strike.
QString StrikeText(const CQuoteItem& item)
{
    // The series' own root: the text before its blank ("XYZ7 270115C100"); a symbol without one (a
    // Brazilian series names its own) shows none.
    const qsizetype space = item.m_Symbol.indexOf(u' ');
    const QString root = space > 0 ? item.m_Symbol.left(space) : item.m_Symbol;
    QString text = StrikeText(item.m_StrikePrice);
    if (!item.m_Underlying.isEmpty() && !root.isEmpty() && root != item.m_Symbol && root != item.m_Underlying)
        text += " (" + root + u')';
    return text;
}

// Any code other than 'C' gives the put text.
QString CallPutText(char putCall)
{
    return LoadResString(putCall == 'C' ? IdsOoeCallText : IdsOoePutText);
}

// Compares through the same functions that fill the lists, so a choice made there matches its
// series exactly. A change to ExpirationText or StrikeText has to reach lists and lookup alike.
bool SameTerms(const CQuoteItem& item, const QString& expiration, const QString& strike, char putCall)
{
    return item.m_PutCall == putCall && ExpirationText(item.m_Maturity) == expiration && StrikeText(item) == strike;
}

} // namespace OptionsOeContracts
