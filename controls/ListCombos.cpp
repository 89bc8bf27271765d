#include "controls/ListCombos.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QElapsedTimer>
#include <iterator>

#include "controls/EditsIds.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"

namespace {

using Key = CBaseCombo::LetterKey;

void ListCombosFill(CComboBox& combo, std::initializer_list<QString> entries)
{
    for (const QString& entry : entries)
        combo.AddString(entry);
}

void ListCombosFillIds(CComboBox& combo, std::initializer_list<quint32> ids)
{
    for (quint32 id : ids)
        combo.AddString(LoadResString(id));
}

quint32 ListCombosTickCount()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return quint32(clock.elapsed());
}

} // namespace

// --- sides --------------------------------------------------------------------------------------

void CBuySellCombo::FillSides(bool more)
{
    ResetContent();
    ListCombosFillIds(*this, {IDS_SIDE_BUY, IDS_SIDE_SELL, IDS_SIDE_SHORT});
    if (more) ListCombosFillIds(*this, {IDS_SIDE_BUY_MINUS, IDS_SIDE_SELL_PLUS, IDS_SIDE_SHORT_EXEMPT, IDS_SIDE_BUY_COVER});
    SetCurSel(-1);
}

void CBuySellCombo::OnWidgetCreated(const QString& text)
{
    CBaseCombo::OnWidgetCreated(text);
    // The chosen entry of the open list: white on the accent blue.
    if (QComboBox* box = GetComboBox(); box && box->view()) {
        QPalette pal = box->view()->palette();
        pal.setColor(QPalette::Highlight, QColor(0, 114, 198));
        pal.setColor(QPalette::HighlightedText, Qt::white);
        box->view()->setPalette(pal);
    }
}

void CBuySellCombo::OnChar(UINT nChar, UINT, UINT)
{
    static const Key keys[] = {{'B', IDS_SIDE_BUY, nullptr},        {'S', IDS_SIDE_SELL, nullptr},
                               {'T', IDS_SIDE_SHORT, nullptr},      {'M', IDS_SIDE_BUY_MINUS, nullptr},
                               {'P', IDS_SIDE_SELL_PLUS, nullptr},  {'E', IDS_SIDE_SHORT_EXEMPT, nullptr},
                               {'C', IDS_SIDE_BUY_COVER, nullptr}};
    SelectByLetter(nChar, keys, int(std::size(keys)));
}

void CBotSoldCombo::FillSides(bool more)
{
    ResetContent();
    ListCombosFillIds(*this, {IDS_EXEC_SIDE_BOT, IDS_EXEC_SIDE_SLD, IDS_EXEC_SIDE_SLD_SHORT});
    if (more)
        ListCombosFillIds(*this, {IDS_EXEC_SIDE_BOT_MINUS, IDS_EXEC_SIDE_SLD_PLUS, IDS_EXEC_SIDE_SLD_SHORT_EXEMPT,
                                  IDS_EXEC_SIDE_BOT_COVER});
    SetCurSel(-1);
}

void CBotSoldCombo::OnChar(UINT nChar, UINT, UINT)
{
    static const Key keys[] = {{'B', IDS_EXEC_SIDE_BOT, nullptr},       {'S', IDS_EXEC_SIDE_SLD, nullptr},
                               {'T', IDS_EXEC_SIDE_SLD_SHORT, nullptr}, {'M', IDS_EXEC_SIDE_BOT_MINUS, nullptr},
                               {'P', IDS_EXEC_SIDE_SLD_PLUS, nullptr},  {'E', IDS_EXEC_SIDE_SLD_SHORT_EXEMPT, nullptr},
                               {'C', IDS_EXEC_SIDE_BOT_COVER, nullptr}};
    SelectByLetter(nChar, keys, int(std::size(keys)));
}

// --- order types and times in force ------------------------------------------------------------------

void CTypeCombo::FillStopTypes(bool withSStops, bool sStopsOnly, bool withTStop, bool tStopOnly)
{
    ResetContent();
    if (sStopsOnly) {
        ListCombosFillIds(*this, {IDS_WORD_S_STP, IDS_PRICE_S_STP_LMT});
    } else if (tStopOnly) {
        ListCombosFillIds(*this, {IDS_PRICE_T_STP});
    } else {
        ListCombosFillIds(*this, {IDS_WORD_STP, IDS_PRICE_STP_LMT});
        if (withSStops) ListCombosFillIds(*this, {IDS_WORD_S_STP, IDS_PRICE_S_STP_LMT});
        if (withTStop) ListCombosFillIds(*this, {IDS_PRICE_T_STP});
        ListCombosFillIds(*this, {IDS_PRICE_CLO, EditsIds::IDS_TYPE_NONE});
    }
    SetCurSel(-1);
}

void CTypeCombo::OnChar(UINT nChar, UINT, UINT)
{
    static const Key keys[] = {{' ', IDS_WORD_NONE, nullptr},       {'C', IDS_PRICE_CLO, nullptr},
                               {'L', IDS_PRICE_STP_LMT, nullptr},   {'R', IDS_PRICE_S_STP_LMT, nullptr},
                               {'S', IDS_WORD_STP, nullptr},        {'T', IDS_PRICE_T_STP, nullptr},
                               {'V', IDS_WORD_S_STP, nullptr}};
    SelectByLetter(nChar, keys, int(std::size(keys)));
}

void CTifCombo::FillTifs()
{
    ResetContent();
    for (const char* tif : {"DAY", "OPG", "IOC", "GTC", "GTX", "EXT", "NOW", "FOK"})
        AddString(QLatin1String(tif));
    SetCurSel(-1);
}

void CTifCombo::OnChar(UINT nChar, UINT, UINT)
{
    static const Key keys[] = {{'D', 0, "DAY"}, {'E', 0, "EXT"}, {'F', 0, "FOK"}, {'G', 0, "GTC"}, {'I', 0, "IOC"},
                               {'N', 0, "NOW"}, {'O', 0, "OPG"}, {'S', 0, "STP"}, {'X', 0, "GTX"}};
    SelectByLetter(nChar, keys, int(std::size(keys)));
}

// --- currencies and destinations ----------------------------------------------------------------------

void CCurrencyCombo::FillCurrencies()
{
    ResetContent();
    ListCombosFill(*this, {QString(), QStringLiteral("USD"), QStringLiteral("CAD"), QStringLiteral("GBP"),
                           QStringLiteral("GBX"), QStringLiteral("EUR"), QStringLiteral("CHF"), QStringLiteral("SEK"),
                           QStringLiteral("DKK"), QStringLiteral("BRL"), QStringLiteral("JPY"), QStringLiteral("HKD"),
                           QStringLiteral("CNY")});
    SetCurSel(-1);
}

void CDestCombo::OnChar(UINT nChar, UINT, UINT)
{
    const quint32 now = ListCombosTickCount();
    const QString c(QChar(char16_t(nChar & 0xFFFF)));
    if (quint32(now - m_nLastKeyTime) <= 1000)
        m_strSearch += c;
    else
        m_strSearch = c;
    m_nLastKeyTime = now;
    m_strSearch = m_strSearch.toUpper();
    SelectByPrefix(m_strSearch);
}
