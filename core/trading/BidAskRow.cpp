/*
 * Turns received book messages into scaled integer records and keeps one line of a book side with
 * the sizes grouped on it. SetFromBookItem fills a CL2BookMsg, whose action, price and size
 * ApplyPriceUpdate then applies to a line. A line's m_nSize is derived from its per-price map, so
 * each method here that edits single prices ends in SumSizes. Copying is split in two, so that a
 * drawn line can take over what is shown without taking the map.
 */
#include "core/trading/BidAskRow.h"

#include <cmath>
#include <limits>

#include "platform/KeyThemeUtils.h"
#include "protocol/marketdata/BookMsgs.h"

namespace {
constexpr int kBidAskWindowColour = 5;
constexpr int kBidAskWindowTextColour = 8;

// The middle part of "symbol@maker-number" (the number may carry a sign and trailing text);
// empty when the key has another form.
QStringView BidAskKeySource(QStringView key)
{
    const qsizetype at = key.indexOf(u'@');
    if (at <= 0) return {};
    // The search starts after '@', so a hyphen in the symbol does no harm: "AB-C@MKR-4" gives
    // "MKR". An empty maker, as in "AB@-4", is refused.
    const qsizetype dash = key.indexOf(u'-', at + 1);
    if (dash <= at + 1) return {};
    QStringView number = key.mid(dash + 1);
    if (!number.isEmpty() && (number.front() == u'+' || number.front() == u'-')) number = number.mid(1);
    if (number.isEmpty() || !number.front().isDigit()) return {};
    return key.mid(at + 1, dash - at - 1);
}
} // namespace

int BookPrices::DecimalsFromPriceDisplay(int code)
{
    if (code == 9) return 0;
    if (code >= 11 && code <= 19) return code - 10;
    return 4;
}

qint32 BookPrices::ScalePrice(double price, int decimals)
{
    // The tiny addition keeps binary rounding from losing a unit: 1.15 * 100 comes out just below
    // 115 and would truncate to 114.
    const double scale = decimals == 2 ? 100.0 : std::pow(10.0, decimals);
    const double scaled = std::trunc((price + 0.0000000001) * scale);
    // Only NaN differs from itself. It would pass both bound checks below, and converting it to an
    // integer is undefined.
    if (!(scaled == scaled)) return 0;
    if (scaled >= double(std::numeric_limits<qint32>::max())) return std::numeric_limits<qint32>::max();
    if (scaled <= double(std::numeric_limits<qint32>::min())) return std::numeric_limits<qint32>::min();
    return qint32(scaled);
}

// ---------------------------------------------------------------- book entry

void CL2BookMsg::SetFromBookItem(const CBookUpdateMsg& msg, bool takeDecimals)
{
    m_nLevelPrice = 0;
    // The decimals must be settled before the next line scales with them.
    if (takeDecimals) m_nDecimals = BookPrices::DecimalsFromPriceDisplay(msg.m_PriceDisplay);
    m_nPrice = BookPrices::ScalePrice(msg.m_Price, m_nDecimals);
    m_nSize = msg.m_Qty;
    m_nDisplayType = msg.m_DisplayType;
    m_nPosition = msg.m_OrderId;
    // The cast through quint8 keeps the code within 0 to 255, so a negative char is not
    // sign-extended.
    m_chAction = char16_t(quint8(msg.m_Action));
    m_strTime = msg.m_Time;
    m_strEntryText = msg.m_EntryText;
    m_strMaker = msg.m_Origin; // a book's source stands for the maker of its entries
    const QStringView source = BidAskKeySource(msg.m_Object);
    if (!source.isEmpty()) m_szKeySource = source.left(KeySourceCapacity).toString();
}

// ---------------------------------------------------------------- book line

void CBidAskRow::Reset()
{
    m_strMaker.clear();
    m_strTime.clear();
    m_strSource.clear();
    m_strBrokerName.clear();
    m_nPrice = m_nSize = m_nOrderId = 0;
    m_nDisplayType = m_nPosition = -1;
    m_nDecimals = 4;
    m_bRoutable = m_bSpecificEcn = m_bDecorated = m_bOwnOrder = m_bMarketOrder = false;
    m_bIndication = m_bBest = m_bNoPrice = false;
    m_bShow = true;
    m_clrBack = GetDarkThemeColor(kBidAskWindowColour);
    m_clrText = GetDarkThemeColor(kBidAskWindowTextColour);
    m_szPrice.Clear();
    m_szSize.Clear();
    m_szTime.Clear();
    m_mapSizeByPrice.clear();
}

void CBidAskRow::Assign(const CBidAskRow& other)
{
    if (this == &other) return;
    AssignShown(other);
    m_mapSizeByPrice = other.m_mapSizeByPrice;
}

// A new field shown on screen has to be copied here, since copy construction and assignment both
// come through this method. The copied m_nSize does not match this line's own map, so a later
// SumSizes would replace it.
void CBidAskRow::AssignShown(const CBidAskRow& other)
{
    if (this == &other) return;
    m_strMaker = other.m_strMaker;
    m_nPrice = other.m_nPrice;
    m_nSize = other.m_nSize;
    m_strTime = other.m_strTime;
    m_nDisplayType = other.m_nDisplayType;
    m_nPosition = other.m_nPosition;
    m_nDecimals = other.m_nDecimals;
    m_strSource = other.m_strSource;
    m_strBrokerName = other.m_strBrokerName;
    m_nOrderId = other.m_nOrderId;
    m_bRoutable = other.m_bRoutable;
    m_bSpecificEcn = other.m_bSpecificEcn;
    m_bDecorated = other.m_bDecorated;
    m_bOwnOrder = other.m_bOwnOrder;
    m_bMarketOrder = other.m_bMarketOrder;
    m_bIndication = other.m_bIndication;
    m_bBest = other.m_bBest;
    m_bNoPrice = other.m_bNoPrice;
    m_bShow = other.m_bShow;
    m_clrBack = other.m_clrBack;
    m_clrText = other.m_clrText;
    m_szPrice = other.m_szPrice;
    m_szSize = other.m_szSize;
    m_szTime = other.m_szTime;
}

void CBidAskRow::SetPriceSize(const CBookItem& item, qint32 scaledPrice)
{
    // A price already present is overwritten, not added to. Keys match exactly, so the caller must
    // scale all prices of a line with the same decimals.
    m_mapSizeByPrice[scaledPrice] = item.m_Qty;
    m_strTime = item.m_Time;
    SumSizes();
}

void CBidAskRow::ApplyPriceUpdate(const CL2BookMsg& entry)
{
    // 'A' 100 at 2510, 'A' 300 at 2511 and 'C' 50 at 2510 sum to 350; 'D' at 2511 then leaves 50.
    // Deleting an absent price changes nothing, and other actions leave the sizes alone.
    if (entry.m_chAction == u'A' || entry.m_chAction == u'C')
        m_mapSizeByPrice[entry.m_nPrice] = entry.m_nSize;
    else if (entry.m_chAction == u'D')
        m_mapSizeByPrice.erase(entry.m_nPrice);
    m_strTime = entry.m_strTime;
    SumSizes();
}

void CBidAskRow::SumSizes()
{
    // Summed in 64 bits so that large sizes cannot wrap before the clamp; an empty map gives 0.
    qint64 sum = 0;
    for (const auto& [price, size] : m_mapSizeByPrice)
        sum += size;
    m_nSize = qint32(std::clamp<qint64>(sum, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}
