/*
 * Turns order and execution records into cell texts, and those texts into clipboard, export and
 * basket data. A column id picks one case of a switch: ids 1 to 49 and 200 to 238 read an order,
 * 50 to 114 an execution. The public text functions check the record pointer and the kind of id
 * first, then run the switch and cut the result to its length limit. OrderNumber and TradeNumber
 * switch on the same ids but return raw values, so an id must stand for the same field in both
 * places. No state is kept here between calls; settings and rights arrive in the context.
 */
#include "windows/monitor/TmCells.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "core/cache/BaseCache.h"
#include "core/global/DisplayNames.h"
#include "core/global/DisplayTexts.h"
#include "core/global/SharedObjects.h"
#include "core/global/TradeListTexts.h"
#include "core/trading/TemplateItem.h"
#include "platform/RegularFile.h"
#include "platform/Resources.h"
#include "platform/ResourceIds.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "protocol/texts/DateTexts.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/OrderTexts.h"
#include "windows/monitor/MonitorIds.h"
#include "windows/monitor/TmRows.h"

namespace {

QString TmCellsInt(qint64 value) { return QString::number(value); }
// Zero and negative values give an empty cell: 5 shows as "5", 0 shows nothing. Use TmCellsInt
// where a zero must stay visible.
QString TmCellsIntPlus(qint64 value) { return value >= 1 ? QString::number(value) : QString(); }
QString TmCellsReal(double value) { return FormatDoubleGrouped(value, false); }
// The test is written as "greater than 0", so a NaN fails it too and leaves the cell empty.
QString TmCellsRealPlus(double value) { return value > 0 ? TmCellsReal(value) : QString(); }
// A NUL character gives an empty text; without the test the cell would hold one invisible
// character.
QString TmCellsChar(char c) { return c ? QString(QChar::fromLatin1(c)) : QString(); }
// The word comes from the resources, while TmCellsY below gives a fixed letter. The two are not
// interchangeable in a column whose text is matched elsewhere.
QString TmCellsYes(bool on) { return on ? LoadResString(IDS_FILTER_YES) : QString(); }
QString TmCellsY(bool on) { return on ? QStringLiteral("Y") : QString(); }
// The text is built before this call, so the right decides what is shown, not whether the value is
// computed.
QString TmCellsBo(const CTmCellContext& c, const QString& text) { return c.rights.backOffice ? text : QString(); }
QString TmCellsMoney(double amount) { return FormatMoney(amount, false, true); }

// Expects an id already checked by OrderCellText. An id without a case gives an empty text and no
// error, so a new order column needs its own case here.
QString TmCellsOrder(const CTmOrderRow& row, const COrderUpdateItem& o, int id, const CTmCellContext& c)
{
    using namespace TradeListTexts;
    switch (id) {
    case 1: return FormatTimeWithColons(o.m_OrderTime);
    case 2: return o.m_Station;
    case 3: return TmCellsInt(o.m_SeqNo);
    case 4: return o.m_ClOrdId;
    case 5: return OrderSideText(o.m_Side, c.abbrevSide);
    case 6: return TmCellsInt(o.m_Qty);
    case 7: return TmCellsInt(o.m_LvsQty);
    case 8: return o.m_Sym;
    case 9: return ShownPriceWords(OrderPriceShown(o));
    // The stored value -1 stands for the word OPG and is compared exactly; another value, such as
    // 12.5, goes through the number formatter.
    case 10: return o.m_UrStpdPrice == -1 ? QStringLiteral("OPG") : TmCellsReal(o.m_UrStpdPrice);
    case 11:
        // For code 'T' the date replaces the code. Otherwise the low 8 bits of the flags go along
        // with it. The cast through uchar stops a byte above 0x7F from being sign-extended when it
        // is widened: 0xE9 stays 0x00E9 and does not become 0xFFE9 where char is signed.
        return o.m_Tif == 'T' ? FormatDateForDisplay(o.m_GoodTilDate)
                              : ShownTif(GetTifText(char16_t(uchar(o.m_Tif)), quint32(o.m_OrderFlags) & 0xff));
    case 12: return TmCellsYes(o.m_ExecInst.contains(u'G'));
    case 13: return TmCellsYes(o.m_ExecInst.contains(u'F'));
    case 14: return TmCellsYes(o.m_ExecInst.contains(u'E'));
    case 15: return o.m_Acct;
    case 16: return o.m_Dest;
    case 17: return OrderStatusText(o);
    case 18: return TmCellsInt(o.m_CumExecQty);
    // The precision is a user setting, so it is held to 0 to 10 here: 12 becomes 10 and -1 becomes
    // 0.
    case 19: return FormatPriceDecimals(o.m_AvgExecPrice, qBound(0, c.avgPricePrecision, 10), false, false);
    case 20: return FormatTimeWithColons(o.m_UpdateTime);
    case 21: return TmCellsInt(o.m_RecordId);
    case 22: return TmCellsBo(c, o.m_ExecBroker);
    case 23: return OrderOriginName(o.m_Source);
    case 24: return o.m_ExchClOrdId;
    case 25: return o.m_ExchOrderId;
    case 26: return TmCellsBo(c, row.Group);
    // The same field as id 1, shown here as a date and there as a time.
    case 27: return FormatDateForDisplay(o.m_OrderTime);
    case 28: return {};
    // The stored quantity can be negative, and the cell shows its size: -300 appears as 300.
    // Widening before abs keeps the most negative 32-bit value representable.
    case 29: return TmCellsInt(std::abs(qint64(o.m_Display)));
    case 30: return TmCellsInt(o.m_RefreshQty);
    case 31: return o.m_CommName;
    case 32: return o.m_OrderCreator;
    case 33: return o.m_Strategy;
    case 34: return FormatTimeWithColons(o.m_StartTime);
    case 35: return FormatTimeWithColons(o.m_EndTime);
    case 36: return TmCellsIntPlus(o.m_Duration);
    case 37: return TmCellsIntPlus(o.m_MaxPctVolume);
    case 38: return TmCellsIntPlus(o.m_MinPctVolume);
    case 39: return TmCellsIntPlus(o.m_ExecAggression);
    case 40: return TmCellsRealPlus(o.m_PctPerSlice);
    case 41: return TmCellsIntPlus(o.m_PingInterval);
    case 42: return o.m_BatchId;
    case 43: return TmCellsIntPlus(o.m_RefreshInterval);
    case 44: return TmCellsReal(o.m_Premium);
    case 45: return TmCellsReal(o.m_Ratio);
    case 46: return TmCellsReal(o.m_CashComponent);
    case 47: return o.m_PairId;
    case 48: return TmCellsInt(o.m_AllocId);
    case 49: return TmCellsInt(o.m_PriceTolerance);
    case 200: return TmCellsInt(o.m_TrailId);
    case 201: return row.AttributesText();
    case 202: return row.TrailingText();
    case 203: return TmCellsBo(c, o.m_LocateBroker);
    case 204: return TmCells::ExpirationText(o.m_Maturity);
    case 205: return TmCellsReal(o.m_StrikePrice);
    case 206: return TmCellsChar(o.m_PutCall);
    case 207: return o.m_Underlying;
    case 208: return TmCellsChar(o.m_OpenClose);
    case 209: return TmCellsChar(o.m_CoverUncover);
    case 210: return FormatTimeWithColons(o.m_OrderRcvdTime);
    case 211: return o.m_Currency;
    case 212: return o.m_SettCurrency;
    case 213: return FormatDateForDisplay(o.m_FutSettDate);
    case 214: return TmCellsBo(c, o.m_Giveup);
    case 215: return o.m_BasketName;
    case 216: return TmCellsInt(o.m_BasketRecordId);
    case 217: return TmCellsBo(c, row.BoAcct);
    case 218: return AlgoParamText(o.m_RiskFactor, o.m_Strategy, o.m_Dest);
    case 219: return TmCellsMoney(TmCells::RealAmount(o));
    case 220: return TmCellsIntPlus(o.m_OcoId);
    case 221: return TmCellsBo(c, o.m_SenderPid);
    case 222: return o.m_ExchOrderId2;
    // With the letter G among the instructions the all-or-none text takes the place of the minimum
    // quantity. Without it the number is shown, a zero included.
    case 223: return o.m_ExecInst.contains(u'G') ? LoadResString(MonitorIds::IdsTmAon) : TmCellsInt(o.m_MinQty);
    case 224: return o.m_User;
    case 225: return TmCellsBo(c, row.BoGroup);
    case 226: return TmCellsY(o.m_OrderFlags2 & 0x4);
    case 227: return CDisplayNames::InstrumentName(o.m_Instrument);
    case 228: return SettlementText(o);
    case 229: return TmCellsY(o.m_Moc);
    case 230: return TmCellsRealPlus(o.m_TargetPctVolume);
    case 231: return TmCellsIntPlus(o.m_MinCrossQty);
    case 232: return TmCellsRealPlus(o.m_SpeedPrice);
    case 233: return TmCellsRealPlus(o.m_SpeedTarget);
    case 234: return TmCellsRealPlus(o.m_GetDonePrice);
    case 235: return CDisplayNames::RouteKindName(o.m_Mode);
    case 236: return AlgoStyleText(o.m_Scaling);
    case 237: return PriceBaseText(o.m_CrossLmtPrice);
    case 238: return TmCellsY(o.m_Moo);
    default: return {};
    }
}

// Most values come from the record, but group, back-office account and group, attributes and
// amount come from the row. Expects an id already checked by TradeCellText.
QString TmCellsTrade(const CTmTradeRow& row, const CTradeUpdateItem& t, int id, const CTmCellContext& c)
{
    using namespace TradeListTexts;
    switch (id) {
    case 50: return FormatTimeWithColons(t.m_TradeTime);
    case 51: return t.m_Sym;
    case 52: return TradeSideText(t.m_Side, c.abbrevSide);
    case 53: return TmCellsInt(t.m_Qty);
    case 54: return PriceShown(t.m_ExecPrice);
    case 55: return t.m_Acct;
    case 56: return t.m_Dest;
    case 57: return t.m_Station;
    case 58: return TmCellsInt(t.m_SeqNo);
    case 59: return t.m_ClOrdId;
    case 60: return TmCellsInt(t.m_LvsQty);
    case 61: return ShownPriceWords(TradePriceShown(t));
    case 62:
        // For an execution the low flag bits go in the third argument and the second is 0. An
        // order passes its flags in the second, so the two calls must not be made alike.
        return t.m_Tif == 'T' ? FormatDateForDisplay(t.m_GoodTilDate)
                              : ShownTif(GetTifText(char16_t(uchar(t.m_Tif)), 0, quint32(t.m_TradeFlags) & 0xff));
    case 63: return TmCellsYes(t.m_ExecInst.contains(u'G'));
    case 64: return TmCellsYes(t.m_ExecInst.contains(u'F'));
    case 65: return TmCellsYes(t.m_ExecInst.contains(u'E'));
    case 66: return TmCellsChar(t.m_AcctType);
    case 67: return t.m_Specialist;
    case 68: return TmCellsBo(c, t.m_Contra);
    case 69: return OrderOriginName(t.m_Source);
    case 70: return TmCellsYes(t.m_PossDupe);
    case 71: return FormatTimeWithColons(t.m_UpdateTime);
    case 72: return TmCellsInt(t.m_OrderRecordId);
    case 73: return TmCellsInt(t.m_RecordId);
    case 74: return FormatDateForDisplay(t.m_TradeTime);
    case 75: return TmCellsBo(c, t.m_ExecBroker);
    case 76: return t.m_ExchClOrdId;
    case 77: return t.m_ExchOrderId;
    case 78: return TmCellsYes(t.m_Clear);
    case 79: return TmCellsBo(c, row.Group);
    case 80: return t.m_ExchExecId;
    case 81: return FormatDateForDisplay(t.m_OrderTime);
    case 82: return FormatTimeWithColons(t.m_OrderTime);
    case 83: return TmCellsYes(t.m_EcnFee);
    case 84: return row.AttributesText();
    case 85: return TmCellsIntPlus(t.m_CoverQty);
    case 86: return TmCells::TradeCommissionText(t);
    case 87: return t.m_OrderCreator;
    // The native text wins when there is one; otherwise the single-character code is shown, and a
    // NUL code leaves the cell empty.
    case 88: return TmCellsBo(c, t.m_NativeLiq.isEmpty() ? TmCellsChar(t.m_Liquidity) : t.m_NativeLiq);
    case 89: return t.m_BatchId;
    case 90: return t.m_Strategy;
    case 91: return TmCellsInt(t.m_AllocId);
    case 92: return t.m_Acronym;
    case 93: return TmCellsBo(c, t.m_LocateBroker);
    case 94: return TmCells::ExpirationText(t.m_Maturity);
    case 95: return TmCellsReal(t.m_StrikePrice);
    case 96: return TmCellsChar(t.m_PutCall);
    case 97: return t.m_Underlying;
    case 98: return TmCellsChar(t.m_OpenClose);
    case 99: return TmCellsChar(t.m_CoverUncover);
    case 100: return t.m_Currency;
    case 101: return t.m_SettCurrency;
    case 102: return FormatDateForDisplay(t.m_FutSettDate);
    // The amount is taken ready from the row and only formatted here; TradeNumber returns the same
    // field, so sorting and display agree.
    case 103: return TmCellsMoney(row.Amount);
    case 104: return TmCellsBo(c, t.m_Giveup);
    case 105: return t.m_BasketName;
    case 106: return TmCellsInt(t.m_BasketRecordId);
    case 107: return t.m_ExchOrderId2;
    case 108: return TmCellsBo(c, row.BoAcct);
    case 109: return TmCellsBo(c, row.BoGroup);
    case 110: return TmCellsY(t.m_TradeFlags & 0x20000);
    case 111: return t.m_LastMkt;
    case 112: return CDisplayNames::InstrumentName(t.m_Instrument);
    // This column and the next each depend on a right of their own, not on the back-office right.
    case 113: return c.rights.liqFlag ? t.m_EcnFlag : QString();
    case 114: return c.rights.liqFee ? TmCellsReal(t.m_EcnFeeAmt) : QString();
    default: return {};
    }
}

// These four characters would end a field or a line in the export. Spaces and tabs do not, so they
// cause no quoting.
bool TmCellsNeedsQuotes(const QString& cell)
{
    for (QChar ch : cell)
        if (ch == u',' || ch == u'"' || ch == u'\r' || ch == u'\n') return true;
    return false;
}

} // namespace

namespace TmCells {

QString OrderCellText(const CTmOrderRow& row, int id, const CTmCellContext& context)
{
    // The record pointer is tested before it is dereferenced for the switch. The cut counts UTF-16
    // units and applies after formatting, so a longer text loses its end.
    if (!row.Order || !TmColumns::IsOrderColumn(id)) return {};
    return TmCellsOrder(row, *row.Order, id, context).left(MaxOrderCell);
}

QString TradeCellText(const CTmTradeRow& row, int id, const CTmCellContext& context)
{
    if (!row.Trade || !TmColumns::IsTradeColumn(id)) return {};
    return TmCellsTrade(row, *row.Trade, id, context).left(MaxTradeCell);
}

QString ExpirationText(const QString& maturity)
{
    if (maturity.isEmpty()) return {};
    // A parse result of 0 means that the text is no date, and the cell stays empty instead of
    // showing a day in 1970.
    const TimeValue t = ParseDateYmd(maturity);
    if (t == 0) return {};
    // The seconds are turned into local time, so the day shown is the local day of the parsed
    // value.
    const QDate d = QDateTime::fromSecsSinceEpoch(t).date();
    // The C locale keeps the month names English on any system: "20250117" gives "Jan 17, 25".
    return QLocale::c().toString(d, QStringLiteral("MMM dd, yy"));
}

double RealAmount(const COrderUpdateItem& order)
{
    // Contract multiplier first, then the account's currency rate: a stored 1,000 with multiplier
    // 100 and rate 0.5 gives 50,000. No rounding takes place here, so the filter and the sort see
    // the full value.
    return order.m_Real * TradeListTexts::ContractMultiplier(order.m_Sym, order.m_Instrument) *
           TradeListTexts::AcctFxRate(order.m_Sym, order.m_Acct, order.m_Currency);
}

QString TradeCommissionText(const CTradeUpdateItem& trade) { return GlobalCache().GetTradeCommissionText(trade); }

QString CopyText(const QStringList& titles, const QList<int>& widths, const QList<QStringList>& rows)
{
    QString text;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        // A width of 0 or less marks a hidden column. A title beyond the end of the width list is
        // kept. The widths apply to the title line alone; the rows are joined as the caller passes
        // them.
        if (i < widths.size() && widths[i] <= 0) continue;
        if (i > 0) text += u'\t';
        text += titles[i];
    }
    // With no titles the text starts directly with the first row, not with an empty line.
    if (!text.isEmpty()) text += QStringLiteral("\r\n");
    for (qsizetype r = 0; r < rows.size(); ++r) {
        text += rows[r].join(u'\t');
        // The break goes between rows only: two rows get one break, and a single row gets none.
        if (r + 1 < rows.size()) text += QStringLiteral("\r\n");
    }
    return text;
}

QString ExportLine(const QStringList& cells)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0) line += u',';
        const QString& cell = cells[i];
        if (!TmCellsNeedsQuotes(cell)) {
            line += cell;
            continue;
        }
        line += u'"';
        // replace changes a string in place, so it works on a copy and the caller's cell stays as
        // it was. Doubling comes before the closing quote is added: a cell holding 5" wide becomes
        // "5"" wide", and 1,500 becomes "1,500".
        line += QString(cell).replace(u'"', QStringLiteral("\"\""));
        line += u'"';
    }
    return line;
}

QByteArray ExportBytes(const QStringList& lines, bool lastIsListEnd)
{
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        text += lines[i];
        // The flag only decides the break after the final line. For the lines a and b, true gives
        // "a\r\nb" and false gives "a\r\nb\r\n". An empty list gives no bytes either way.
        if (i + 1 < lines.size() || !lastIsListEnd) text += QStringLiteral("\r\n");
    }
    QByteArray bytes;
    // Each UTF-16 unit takes exactly two bytes, so the buffer is sized once.
    bytes.reserve(text.size() * 2);
    for (QChar ch : text) {
        // Writing the low byte first by hand fixes the byte order whatever the machine's own is:
        // 'A' (0x0041) is written as 41 00. A character outside the basic plane is written as its
        // two surrogates, in order.
        bytes.append(char(ch.unicode() & 0xff));
        bytes.append(char(ch.unicode() >> 8));
    }
    return bytes;
}

bool WriteExportFile(const QString& path, const QStringList& lines, bool lastIsListEnd)
{
    return WriteFileWhole(path, ExportBytes(lines, lastIsListEnd));
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    return RegularFile::WriteAll(path, bytes);
}

CTemplateItem BasketItem(const CTmOrderRow& row, const CTmCellContext& context)
{
    CTemplateItem item;
    const COrderUpdateItem* o = row.Order;
    // Without a record the caller gets a default-constructed item, not an error.
    if (!o) return item;
    item.Symbol = o->m_Sym;
    item.Side = GetSideText(char16_t(quint8(o->m_Side)));
    item.Account = o->m_Acct;
    item.Destination = o->m_Dest;
    item.Tif = GetTifText(char16_t(quint8(o->m_Tif)));
    // The file keeps the price as the order road writes it, not as the cell shows it.
    item.Price = TradeListTexts::OrderPriceText(*o, context.pricePrecision);
    // A plain number without grouping, unlike a typed or displayed quantity: 1500 is written as
    // "1500".
    item.Quantity = QString::number(o->m_Qty);
    item.Preference = o->m_ExecBroker;
    item.DisplayQty = QString::number(o->m_Display);
    return item;
}

bool OrderNumber(const COrderUpdateItem& o, int id, double& out)
{
    // Stores the value and returns true, so that each case stays one line. For an id without a
    // case out is left untouched, so callers must test the result before reading it.
    auto is = [&](double v) {
        out = v;
        return true;
    };
    switch (id) {
    case 3: return is(o.m_SeqNo);
    case 6: return is(o.m_Qty);
    case 7: return is(o.m_LvsQty);
    // Gives the raw -1 for an order whose cell shows OPG, so such orders sort by that number.
    case 10: return is(o.m_UrStpdPrice);
    // The flags become 1 or 0 by conversion to double, while the cell shows a word or nothing.
    case 12: return is(o.m_ExecInst.contains(u'G'));
    case 13: return is(o.m_ExecInst.contains(u'F'));
    case 14: return is(o.m_ExecInst.contains(u'E'));
    case 18: return is(o.m_CumExecQty);
    case 19: return is(o.m_AvgExecPrice);
    case 21: return is(o.m_RecordId);
    // The size without the sign, as in the cell, so that sorting and filtering follow what is
    // shown.
    case 29: return is(std::abs(double(o.m_Display)));
    case 30: return is(o.m_RefreshQty);
    case 36: return is(o.m_Duration);
    case 37: return is(o.m_MaxPctVolume);
    case 38: return is(o.m_MinPctVolume);
    case 39: return is(o.m_ExecAggression);
    case 40: return is(o.m_PctPerSlice);
    case 41: return is(o.m_PingInterval);
    case 43: return is(o.m_RefreshInterval);
    case 44: return is(o.m_Premium);
    case 45: return is(o.m_Ratio);
    case 46: return is(o.m_CashComponent);
    case 48: return is(o.m_AllocId);
    case 49: return is(o.m_PriceTolerance);
    case 200: return is(o.m_TrailId);
    case 205: return is(o.m_StrikePrice);
    case 216: return is(o.m_BasketRecordId);
    case 219: return is(TmCells::RealAmount(o));
    case 220: return is(o.m_OcoId);
    case 223: return is(o.m_MinQty);
    case 229: return is(o.m_Moc);
    case 230: return is(o.m_TargetPctVolume);
    case 231: return is(o.m_MinCrossQty);
    case 232: return is(o.m_SpeedPrice);
    case 233: return is(o.m_SpeedTarget);
    case 234: return is(o.m_GetDonePrice);
    case 238: return is(o.m_Moo);
    default: return false;
    }
}

bool TradeNumber(const CTmTradeRow& row, int id, double& out)
{
    // Takes the whole row, unlike OrderNumber, because the amount is kept in the row. That is why
    // the missing record has to be caught here.
    if (!row.Trade) return false;
    const CTradeUpdateItem& t = *row.Trade;
    auto is = [&](double v) {
        out = v;
        return true;
    };
    switch (id) {
    case 53: return is(t.m_Qty);
    case 54: return is(t.m_ExecPrice);
    case 58: return is(t.m_SeqNo);
    case 60: return is(t.m_LvsQty);
    case 63: return is(t.m_ExecInst.contains(u'G'));
    case 64: return is(t.m_ExecInst.contains(u'F'));
    case 65: return is(t.m_ExecInst.contains(u'E'));
    case 70: return is(t.m_PossDupe);
    case 72: return is(t.m_OrderRecordId);
    case 73: return is(t.m_RecordId);
    case 78: return is(t.m_Clear);
    case 83: return is(t.m_EcnFee);
    case 85: return is(t.m_CoverQty);
    case 91: return is(t.m_AllocId);
    case 95: return is(t.m_StrikePrice);
    case 103: return is(row.Amount);
    case 106: return is(t.m_BasketRecordId);
    default: return false;
    }
}

} // namespace TmCells
