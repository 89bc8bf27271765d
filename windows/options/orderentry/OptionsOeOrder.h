#pragma once
// The options order form's order, without widgets: the checks of the fields (each failure a text
// and the field to mend), the open/close the window derives for an account that does not state it,
// and the order message built from the fields and the contract's quote record.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class CAcctItem;
class CQuoteItem;
class QDate;
class COrderMsg;
class CQuoteInfo;

namespace OptionsOeOrder {

// The fields as the form reads them (texts trimmed where the order takes them so).
struct Fields {
    QString optionSymbol, symbol, expiration, strike, callPut;
    qint32 qty = 0;
    QString displayQty; // "Ordr qty" or a number
    QString price, priceType;
    double stopPrice = 0;
    QString tif, account, dest, openClose;
    // The expanded bar's fields, sent only while it is shown.
    bool expanded = false;
    QString swipeList, currency;
    bool aon = false, covered = false;
};

struct FieldError {
    quint32 text = 0;  // the message's text id
    quint32 field = 0; // the control the focus goes to
};

// The account's flag that says it states open or close on option orders.
constexpr qint32 AccountMarksOpenClose = 0x200;

// The checks of an order built from a hot key's row, in their order; null when it may go on.
// accountKnown: the order's account is one of the trader's.
std::optional<FieldError> ValidateHotKeyOrder(const COrderMsg& order, bool accountKnown);
// Checks the fields in the form's order; null when the order may be built. Trims the symbol,
// underlying and account texts and, for an account that does not mark open/close, replaces the
// open/close text by the derived one. account is the trader's account record of that name (null: none).
std::optional<FieldError> ValidateOrderFields(Fields& fields, const QString& side, qint32 position,
                                              const CAcctItem* account);
// "BUY" closes a short position, "SELL" a long one, else both open; any other side opens a flat
// position and is empty otherwise.
QString DeriveOpenClose(const QString& side, qint32 position);
// The "Display qty:" text read for the order.
qint32 DisplayQuantity(const Fields& fields);
// The order of the checked fields, without its price type (the caller's checker sets that).
// coveredSetting: the window's "Covered" setting used while the expanded bar is hidden.
void BuildOrder(COrderMsg& order, const Fields& fields, const QString& side, const CQuoteInfo& quote,
                bool coveredSetting);

// The desk order link's flags on an order: 0x1000000 and the parent record id; 0x100 too when the
// dropped desk order's flag was set.
constexpr qint32 DeskLinkFlag = 0x1000000;
constexpr qint32 DeskNoForwardFlag = 0x100;

} // namespace OptionsOeOrder

// The contract lists of the form from the underlying's option list.
namespace OptionsOeContracts {
// A maturity ("YYYYMMDD") as the expiration list shows it: "Dec 18, 26" in the language shown.
QString ExpirationText(const QString& maturity);
// Each expiration of the list once, earliest first; none before today.
QStringList Expirations(const std::vector<CQuoteItem>& chain, const QDate& today);
// The strikes of one expiration (its text) once each, low to high, as the strike list shows them.
QStringList Strikes(const std::vector<CQuoteItem>& chain, const QString& expiration);
// "100", "102.5": the strike without trailing zeros.
QString StrikeText(double strike);
// The strike of a series, with " (root)" when its root is not the underlying's standard one.
QString StrikeText(const CQuoteItem& item);
// "CALL" or "PUT" in the language shown.
QString CallPutText(char putCall);
// Whether the series has the terms the three lists show.
bool SameTerms(const CQuoteItem& item, const QString& expiration, const QString& strike, char putCall);
} // namespace OptionsOeContracts
