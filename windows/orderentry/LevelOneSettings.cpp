// CLevelOneFrame: the window's order defaults and options in its section "OrderEntry-%d" of the
// desktop file, and the prefill rules that turn them, the position and the quote into the form.
#include "windows/orderentry/LevelOneFrame.h"

#include "windows/orderentry/L1QuoteDlgBar.h"
#include "windows/orderentry/L1StatusDlgBar.h"

#include <QMainWindow>
#include <algorithm>
#include <cstdlib>

#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/cache/QuoteInfo.h"
#include "core/global/NumberFormat.h"
#include "core/global/OrderEntryOps.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SettingsFiles.h"
#include "core/global/SharedObjects.h"
#include "core/trading/SwRow.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platform/Resources.h"
#include "protocol/texts/Formatting.h"
#include "protocol/texts/SmallUtils.h"
#include "controls/QuoteBarHilite.h"
#include "controls/BaseCombo.h"
#include "windows/orderentry/L1QuoteDlgBar.h"
#include "windows/orderentry/LevelOneView.h"
#include "windows/orderentry/LevelOneViewEx.h"
#include "core/session/IniTranslate.h"

namespace {
// SaveWindowPos copies each position it stores into this section as well.
const QString kLevelOneTemplateSection = QStringLiteral("OrderEntry-0");
// Applied both on reading and on writing, so a hand-edited longer text in the file is cut as well.
constexpr int kLevelOneTextLimit = 25;
// Stands for a missing key when reading a number, since 0 is a value that may really be stored.
constexpr int kLevelOneNoValue = -99999;

// The text after the third comma and its blank of " x, x, x, %s".
QString LevelOneTailText(const QString& stored, const QString& current)
{
    // Starting at -1 makes the first search begin at index 0. In " x, x, x, ABC" the commas are at
    // 2, 5 and 8, the rest is " ABC" and the result "ABC". Commas further on belong to the text.
    int at = -1;
    for (int i = 0; i < 3; ++i) {
        at = int(stored.indexOf(QLatin1Char(','), at + 1));
        // A missing key reads as an empty string and ends here, so the present value survives.
        // Three commas with nothing behind them are different: they give an empty text.
        if (at < 0) return current;
    }
    QString text = stored.mid(at + 1);
    if (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
    if (const qsizetype zero = text.indexOf(QChar(0)); zero >= 0) text.truncate(zero);
    return text.trimmed().left(kLevelOneTextLimit);
}

QString LevelOneNumber(double value)
{
    return QString::asprintf("%.6f", value);
}

// Looks for the buy word anywhere in the text, so a longer side text holding it counts as buy.
// Everything else, an empty side included, is treated as a sell.
bool LevelOneIsBuy(const QString& sideText)
{
    return sideText.contains(ComboWordText(ComboWords::Buy));
}
} // namespace

QString CLevelOneFrame::ReadOwnString(const QString& key, const QString& def) const
{
    return Ini::ReadString(m_strSection, key, def, SettingsFiles().m_desktopFile);
}

int CLevelOneFrame::ReadOwnInt(const QString& key, int def) const
{
    return Ini::ReadInt(m_strSection, key, def, SettingsFiles().m_desktopFile);
}

// Takes the section as a parameter, unlike the two readers, because SaveSettings may write to
// another section than the one the window was loaded from.
void CLevelOneFrame::WriteOwn(const QString& section, const QString& key, const QString& value) const
{
    Ini::WriteString(section, key, value, SettingsFiles().m_desktopFile);
}

// ------------------------------------------------------------------------------- loading

void CLevelOneFrame::ReadGlobalDefaults(int mask)
{
    // Each mask bit selects one setting or one group that belongs together, so a caller can
    // refresh part of the defaults: 0x21 takes the opening quantity and the three buy price
    // values. Without a settings store the members keep what they have.
    const CSettingsStore* s = OrderEntryWindowOps().GetSettingsStore();
    if (!s) return;
    if (mask & 0x1) m_QtyToOpen = s->m_QtyToOpen;
    if (mask & 0x2) m_FlatPrice = s->m_FlatPrice;
    if (mask & 0x4) m_QtyToInc = s->m_QtyToInc;
    if (mask & 0x8) m_QtyToClose = s->m_QtyToClose;
    if (mask & 0x10) m_QtyIsClose = s->m_QtyIsClose;
    // The commas join the three assignments into one statement, so all of them depend on the if.
    // Semicolons would make the last two unconditional.
    if (mask & 0x20) m_BuyPrice = s->m_BuyPrice, m_BuyInc = s->m_BuyInc, m_BuyStp = s->m_BuyStp;
    if (mask & 0x40) m_SellPrice = s->m_SellPrice, m_SellInc = s->m_SellInc, m_SellStp = s->m_SellStp;
    if (mask & 0x80) m_PriceAsNum = s->m_PriceAsNum;
    if (mask & 0x4000) m_PriceDef = s->m_PriceDef;
}

// Reads either of two layouts, told apart by the QtyToOpen key: absent means the comma-separated
// lists, present means one key per default. Whatever the section lacks keeps the value already in
// the member, normally the global default.
void CLevelOneFrame::ReadSectionDefaults()
{
    if (ReadOwnInt(QStringLiteral("QtyToOpen"), kLevelOneNoValue) == kLevelOneNoValue) {
        const QStringList q = ReadOwnString(QStringLiteral("DefQuantities"), {}).split(QLatin1Char(','));
        // All four or none: a short or missing list leaves the quantities as they were. Within a
        // full list, a part that is not a number reads as 0.
        if (q.size() >= 4) {
            m_QtyToOpen = q[0].trimmed().toInt();
            m_QtyToClose = q[1].trimmed().toInt();
            m_QtyToInc = q[2].trimmed().toInt();
            m_QtyIsClose = q[3].trimmed().toInt() != 0;
        }
        m_DefAcct = ReadOwnString(QStringLiteral("DefAcct"), m_DefAcct);
        m_DefDest = ReadOwnString(QStringLiteral("DefDest"), m_DefDest);
        m_PriceDef = ReadOwnInt(QStringLiteral("PriceDef"), m_PriceDef) != 0;
        const QString prices = ReadOwnString(QStringLiteral("DefPrices"), {});
        const QStringList p = prices.split(QLatin1Char(','));
        // The positions must match the order written by WritePriceDefaults: three price words, two
        // increments, two stop kinds and the flag.
        if (p.size() >= 8) {
            // The file holds the stored form of a word and the form shows another, so each word is
            // translated on reading and translated back by StoredSettingWord on saving.
            m_FlatPrice = ShownSettingWord(p[0].trimmed()).left(kLevelOneTextLimit);
            m_BuyPrice = ShownSettingWord(p[1].trimmed()).left(kLevelOneTextLimit);
            m_SellPrice = ShownSettingWord(p[2].trimmed()).left(kLevelOneTextLimit);
            m_BuyInc = p[3].trimmed().toDouble();
            m_SellInc = p[4].trimmed().toDouble();
            m_BuyStp = p[5].trimmed().toInt();
            m_SellStp = p[6].trimmed().toInt();
            m_PriceAsNum = p[7].trimmed().toInt() != 0;
        }
        m_DefListed = LevelOneTailText(ReadOwnString(QStringLiteral("DefListed"), {}), m_DefListed);
        m_DefOtc = LevelOneTailText(ReadOwnString(QStringLiteral("DefOtc"), {}), m_DefOtc);
        return;
    }
    // An older layout: the defaults one key each.
    m_QtyToOpen = ReadOwnInt(QStringLiteral("QtyToOpen"), m_QtyToOpen);
    m_QtyToClose = ReadOwnInt(QStringLiteral("QtyToClose"), m_QtyToClose);
    m_QtyToInc = ReadOwnInt(QStringLiteral("QtyToInc"), m_QtyToInc);
    m_QtyIsClose = ReadOwnInt(QStringLiteral("QtyIsClose"), m_QtyIsClose) != 0;
    m_BuyStp = ReadOwnInt(QStringLiteral("BuyStp"), m_BuyStp);
    m_SellStp = ReadOwnInt(QStringLiteral("SellStp"), m_SellStp);
    m_PriceAsNum = ReadOwnInt(QStringLiteral("PriceAsNum"), m_PriceAsNum) != 0;
    m_FlatPrice = ShownSettingWord(ReadOwnString(QStringLiteral("FlatPrice"), m_FlatPrice)).left(kLevelOneTextLimit);
    m_BuyPrice = ShownSettingWord(ReadOwnString(QStringLiteral("BuyPrice"), m_BuyPrice)).left(kLevelOneTextLimit);
    m_SellPrice = ShownSettingWord(ReadOwnString(QStringLiteral("SellPrice"), m_SellPrice)).left(kLevelOneTextLimit);
    // This layout reads no PriceDef key, so price prefilling is simply on.
    m_PriceDef = true;
}

void CLevelOneFrame::LoadSettings(bool fromSection, int mask)
{
    // The global defaults come first because the section readers use the members as their
    // fallback: a key missing from the section leaves the global value in force.
    ReadGlobalDefaults(mask);
    const QString file = SettingsFiles().m_desktopFile;
    if (fromSection && !m_strSection.isEmpty()) {
        m_OpenEx = ReadOwnInt(QStringLiteral("OpenEx"), m_OpenEx) != 0;
        m_UpdatePrice = ReadOwnInt(QStringLiteral("UpdatePrice"), m_UpdatePrice) != 0;
        // From the template section only the form kind and the price update option are taken; the
        // window state and the order defaults belong to a numbered window.
        if (!IsTemplateSection()) {
            ReadCommonKeys(file);
            ApplyTopmost();
            m_quickMode = ReadOwnInt(QStringLiteral("QuickOeMode"), 0) != 0;
            // Two numbers separated by a blank, as SaveSettings writes them: "120 80" gives x 120
            // and y 80. With fewer than two parts the dialog position stays as it is.
            const QStringList at = ReadOwnString(QStringLiteral("RqDlgPos"), {}).split(u' ', Qt::SkipEmptyParts);
            if (at.size() >= 2) m_attribDlgPos = QPoint(at[0].toInt(), at[1].toInt());
            ReadSectionDefaults();
        }
    }
    // From here on the steps run on every load, with or without a section, since they pass the
    // current options on to the icon and to the fields of the form now shown. A form may lack a
    // field, hence the null checks.
    m_hilite = QuoteBarHilite::Read(file);
    UpdateIcon();
    if (CPriceSpinCombo* price = GetPriceCombo()) price->GetEdit().SetOptionFlag(true);
    if (CPriceEdit* stopPrice = GetStopPriceEdit()) stopPrice->SetOptionFlag(true);
    if (CSymbolCombo* symbol = GetSymbolCombo()) symbol->SetAutoComplete(OeSettings().m_SymAutoComplete);
    SetPriceSteps(m_quoteRow->m_strSymbol);
    SetQuantityStep(m_quoteRow->m_strSymbol);
}

// ------------------------------------------------------------------------------- saving

void CLevelOneFrame::WritePriceDefaults(const QString& section) const
{
    // Opening, closing and adding quantity, then the closing flag: "100,0,50,1".
    // ReadSectionDefaults reads them back by position.
    WriteOwn(
        section, QStringLiteral("DefQuantities"),
        QStringLiteral("%1,%2,%3,%4").arg(m_QtyToOpen).arg(m_QtyToClose).arg(m_QtyToInc).arg(m_QtyIsClose ? 1 : 0));
    // With the stored words Long, Bid and Ask, increments 0.01 and -0.01, stop kinds 0 and 2 and
    // the flag on, this gives " Long, Bid, Ask,0.010000,-0.010000,0,2,1". The blanks do no harm
    // because the reader trims each part.
    WriteOwn(section, QStringLiteral("DefPrices"),
             QStringLiteral(" %1, %2, %3,%4,%5,%6,%7,%8")
                 .arg(StoredSettingWord(m_FlatPrice).left(kLevelOneTextLimit),
                      StoredSettingWord(m_BuyPrice).left(kLevelOneTextLimit),
                      StoredSettingWord(m_SellPrice).left(kLevelOneTextLimit), LevelOneNumber(m_BuyInc),
                      LevelOneNumber(m_SellInc))
                 .arg(m_BuyStp)
                 .arg(m_SellStp)
                 .arg(m_PriceAsNum ? 1 : 0));
    WriteOwn(section, QStringLiteral("PriceDef"), QString::number(m_PriceDef ? 1 : 0));
    // The three x parts only fill places; LevelOneTailText skips them and takes what follows the
    // third comma.
    WriteOwn(section, QStringLiteral("DefListed"), QStringLiteral(" x, x, x, ") + m_DefListed.left(kLevelOneTextLimit));
    WriteOwn(section, QStringLiteral("DefOtc"), QStringLiteral(" x, x, x, ") + m_DefOtc.left(kLevelOneTextLimit));
}

void CLevelOneFrame::SaveSettings(bool unsubscribe, bool defaultSection, bool defaultsOnly)
{
    // An empty target means there is no section to save to, and the call then does nothing at all.
    const QString target = SaveTarget(QStringLiteral("OrderEntry"), defaultSection);
    if (target.isEmpty()) return;
    const QString file = SettingsFiles().m_desktopFile;
    Ini::Batch batch(file);
    // Recognises the section ending in number 0. "OrderEntry-10" does not match, as its dash is
    // followed by 1.
    const bool isTemplate = target.contains(QLatin1String("-0"));
    if (!isTemplate) WritePriceDefaults(target);
    // A caller that changed only the order defaults stops here, before the window state and the
    // symbol are written.
    if (defaultsOnly) return;
    WriteOwn(target, QStringLiteral("DefAcct"), m_DefAcct);
    WriteOwn(target, QStringLiteral("DefDest"), m_DefDest);
    if (!isTemplate) {
        for (const auto& [key, value] : CommonKeys())
            WriteOwn(target, key, value);
        WriteOwn(target, QStringLiteral("QuickOeMode"), QString::number(m_quickMode ? 1 : 0));
        WriteOwn(target, QStringLiteral("RqDlgPos"),
                 QStringLiteral("%1 %2").arg(m_attribDlgPos.x()).arg(m_attribDlgPos.y()));
    }
    if (unsubscribe && !m_quoteRow->m_strSymbol.isEmpty()) SubscribeQuote(m_quoteRow->m_strSymbol, false);
    // Taken from the form actually shown, as the user may have switched since the settings were
    // loaded.
    m_OpenEx = IsExpandedForm();
    // Title bar, menu, a constant 0 and status bar, in that order.
    WriteOwn(target, QStringLiteral("ControlBars"),
             QStringLiteral("%1,%2,0,%3")
                 .arg(m_bShowTitleBar ? 1 : 0)
                 .arg(GetMenu() ? 1 : 0)
                 .arg(m_statusBar && m_statusBar->IsVisible() ? 1 : 0));
    WriteOwn(target, QStringLiteral("OpenEx"), QString::number(m_OpenEx ? 1 : 0));
    WriteOwn(target, QStringLiteral("ShowQuote"), QString::number(m_quoteBar && m_quoteBar->IsVisible() ? 1 : 0));
    WriteOwn(target, QStringLiteral("UpdatePrice"), QString::number(m_UpdatePrice ? 1 : 0));
    // Without a symbol neither key is written, so the symbol and account saved earlier remain in
    // the section.
    if (!m_quoteRow->m_strSymbol.isEmpty()) {
        WriteOwn(target, QStringLiteral("Symbol"), m_quoteRow->m_strSymbol);
        // The account of the ticket comes back with its symbol.
        if (const CAcctCombo* account = GetAccountCombo())
            WriteOwn(target, QStringLiteral("Acct"), account->GetWindowText().trimmed());
    }
    if (m_quoteBar) {
        m_quoteBar->SaveColumns();
        m_quoteBar->WriteColumnKeys(target, file);
    }
    // A minimised or maximised window keeps the position stored earlier, so it can come back at
    // its normal place.
    if (!IsIconic() && !IsZoomed()) {
        // SaveWindowPos writes to m_strSection, so the target is put there for the one call and
        // the window's own section restored afterwards.
        const QString saved = m_strSection;
        m_strSection = target;
        SaveWindowPos();
        m_strSection = saved;
    }
    // Removes the keys of the older layout. QtyToOpen above all has to go: ReadSectionDefaults
    // takes its presence as the sign of that layout and would ignore the lists just written.
    for (const char* key :
         {"QtyToOpen", "QtyToClose", "QtyToInc", "QtyIsClose", "BuyStp",    "SellStp",  "PriceAsNum", "FlatPrice",
          "BuyPrice",  "SellPrice",  "ShowTool", "BuyInc",     "SellInc",   "ListAcct", "ListDest",   "ListTif",
          "OtcAcct",   "OtcDest",    "OtcTif",   "Tif",        "ShowTitle", "ShowMenu", "ShowStatus"})
        Ini::DeleteKey(target, QLatin1String(key), file);
}

void CLevelOneFrame::SaveWindowPos()
{
    const QString pos = WindowPosText();
    // No position text or no section of its own means that the template is left alone too.
    if (pos.isEmpty() || m_strSection.isEmpty()) return;
    WriteOwn(m_strSection, QStringLiteral("WindowPos"), pos);
    // The template receives the same position, so it holds that of the window saved last.
    WriteOwn(kLevelOneTemplateSection, QStringLiteral("WindowPos"), pos);
    WriteOwn(m_strSection, QStringLiteral("WindowPosSaved"), QStringLiteral("1"));
}

// ------------------------------------------------------------------------------- prefill

bool CLevelOneFrame::ClosesPosition(qint32 position, const QString& sideText)
{
    // A position of -200 is closed by a buy and one of 200 by a sell side. A flat position gives
    // false for both sides.
    const bool buy = LevelOneIsBuy(sideText);
    return (position < 0 && buy) || (position > 0 && !buy);
}

qint32 CLevelOneFrame::PositionQuantity(qint32 position, bool closing, qint32 qtyToOpen, qint32 qtyToClose,
                                        qint32 qtyToInc, bool roundUp)
{
    return COrderEntryWindowOps::PositionQuantity(position, closing, qtyToOpen, qtyToClose, qtyToInc, roundUp);
}

// The first source with a usable value wins: the preset, the symbol's own order quantity, its
// board lot, its last quantity if that option is on, and finally the quantity worked out from the
// position. A value below 1 counts as not set.
qint32 CLevelOneFrame::DefaultQuantity(const QString& sideText, const QString& symbol, bool usePreset)
{
    if (usePreset && m_presetQty >= 1) return m_presetQty;
    if (const qint32 qty = OrderEntryOps().GetSymbolOrderQty(symbol); qty >= 1) return qty;
    if (const qint32 lot = OrderEntryOps().GetSymbolBoardLot(symbol); lot >= 1) return lot;
    if (OeSettings().m_QtyPerSym)
        if (const qint32 last = OrderEntryOps().GetSymbolLastQty(symbol); last > 0) return last;
    // With no position there is nothing to close or add to, so the opening quantity is taken as it
    // is.
    if (m_position == 0) return m_QtyToOpen;
    const bool roundUp = OeSettings().m_RoundUp;
    return PositionQuantity(m_position, ClosesPosition(m_position, sideText), m_QtyToOpen, m_QtyToClose, m_QtyToInc,
                            roundUp);
}

// Suggests a whole order from the position: side first, then quantity, then the price for that
// side. With selectSide false the side is still worked out for quantity and price, but the side
// field is left alone.
void CLevelOneFrame::PrefillFromPosition(bool selectSide)
{
    if (!m_symbolSet) return;
    QString side;
    qint32 qty = 0;
    const bool roundUp = OeSettings().m_RoundUp;
    if (m_position == 0) {
        const QString longWord = LoadResString(IDS_WORD_LONG);
        // The setting may hold the English word or the translated one, so both are accepted.
        // Anything else makes the flat suggestion a short sale.
        const bool longSide = m_FlatPrice == QLatin1String("Long") || (!longWord.isEmpty() && m_FlatPrice == longWord);
        side = ComboWordText(longSide ? ComboWords::Buy : ComboWords::Short);
        qty = m_QtyToOpen;
    } else if (m_QtyIsClose) {
        // The window proposes closing orders: a short position is bought back, a long one sold.
        side = ComboWordText(m_position < 0 ? ComboWords::Buy : ComboWords::Sell);
        qty = PositionQuantity(m_position, true, m_QtyToOpen, m_QtyToClose, m_QtyToInc, roundUp);
    } else {
        // Here the proposal adds to the position: a short one is sold short further, a long one
        // bought further.
        side = ComboWordText(m_position < 0 ? ComboWords::Short : ComboWords::Buy);
        qty = PositionQuantity(m_position, false, m_QtyToOpen, m_QtyToClose, m_QtyToInc, roundUp);
    }
    const QString symbol = m_quoteRow->m_strSymbol;
    // Here later lines overwrite earlier ones, so the strongest source comes last, giving the same
    // ranking as DefaultQuantity. A last quantity of 500, a board lot of 100 and no own quantity
    // end at 100.
    if (OeSettings().m_QtyPerSym)
        if (const qint32 last = OrderEntryOps().GetSymbolLastQty(symbol); last > 0) qty = last;
    if (const qint32 lot = OrderEntryOps().GetSymbolBoardLot(symbol); lot > 0) qty = lot;
    if (const qint32 own = OrderEntryOps().GetSymbolOrderQty(symbol); own > 0) qty = own;
    if (CQtyEdit* edit = GetQtyEdit()) {
        edit->SetWindowText(QString::number(qty));
        // With the focus in the field, its whole text is selected so that typing replaces the
        // suggestion.
        if (edit->HasFocus()) edit->SetSel(0, -1);
    }
    if (selectSide)
        if (CBuySellCombo* combo = GetSideCombo()) {
            // A side the combo does not list gives -1, which clears the selection.
            combo->SetCurSel(combo->FindStringExact(-1, side));
            UpdateSideColors();
        }
    PrefillPrice(side);
}

void CLevelOneFrame::PrefillQuantity(const QString& sideText, bool keepQuantity, bool keepPrice)
{
    if (!m_symbolSet) return;
    QString side = sideText;
    // An empty side stands for the one chosen in the form.
    if (side.isEmpty())
        if (CBuySellCombo* combo = GetSideCombo()) side = combo->GetWindowText();
    if (!keepQuantity)
        if (CQtyEdit* edit = GetQtyEdit()) {
            // The symbol comes from the field, brought to the trimmed upper-case form used for
            // lookups, not from the quote row.
            const QString symbol = GetSymbolCombo() ? GetSymbolCombo()->GetWindowText().trimmed().toUpper() : QString();
            edit->SetWindowText(QString::number(DefaultQuantity(side, symbol, true)));
            if (edit->HasFocus()) edit->SetSel(0, -1);
        }
    if (!keepPrice) PrefillPrice(side);
}

void CLevelOneFrame::PrefillPrice(const QString& sideText)
{
    // With price prefilling off, price, price type and stop price are all left untouched.
    if (!m_symbolSet || !m_PriceDef) return;
    CTypeCombo* priceType = GetPriceTypeCombo();
    // Type and stop price are emptied first, so a stop from the previous ticket cannot carry over
    // to this one.
    if (priceType) priceType->SetCurSel(-1);
    if (CPriceEdit* stopPrice = GetStopPriceEdit()) stopPrice->SetWindowText(QString());
    const CQuoteInfo* quote = QuoteItem();
    // Until the quote has a last price above 0, the separate set of defaults in the settings store
    // applies. Without a store the window's own values stay in use even then.
    const bool own = quote && quote->m_LastPrice > 0;
    const CSettingsStore* s = OrderEntryWindowOps().GetSettingsStore();
    const bool buy = LevelOneIsBuy(sideText);
    QString base = buy ? m_BuyPrice : m_SellPrice;
    double offset = buy ? m_BuyInc : m_SellInc;
    qint32 stop = buy ? m_BuyStp : m_SellStp;
    if (!own && s) {
        base = buy ? s->m_BuyPricePre : s->m_SellPricePre;
        offset = buy ? s->m_BuyIncPre : s->m_SellIncPre;
        stop = buy ? s->m_BuyStpPre : s->m_SellStpPre;
    }
    QString text = FormatPriceOffset(base, offset);
    // A preset price replaces the worked-out text but still goes through the conversion to a
    // number below.
    if (m_preset && !m_presetPrice.isEmpty()) text = m_presetPrice;
    if (m_PriceAsNum && IsNumericPriceText(text) && quote) {
        const double value = OrderEntryWindowOps().EvalPriceText(text, quote);
        // The price at the quote bar's decimals, more when the price has them (no thousands
        // separators: the price field reads back only its decimal separator).
        if (value > 0) {
            const CNumberFormat& format = NumberFormat();
            // The bar's precision becomes the minimum number of decimals, held between 0 and 6,
            // with 6 as the maximum. Precision 2 shows 12.5 as 12.50 and keeps 12.3456 whole.
            text = format.FormatNumber(value, std::clamp(format.m_numberSettings.precision, 0, 6), 6, false);
        }
    }
    if (CPriceSpinCombo* price = GetPriceCombo()) {
        price->SetWindowText(text);
        if (price->GetEdit().HasFocus()) price->GetEdit().SetSel(0, -1);
    }
    if (CLevelOneViewEx* ex = ExpandedForm(); ex && priceType && (stop == 1 || stop == 2)) {
        const int index = priceType->FindStringExact(-1, ComboWordText(stop == 1 ? ComboWords::Stp : ComboWords::SStp));
        priceType->SetCurSel(index);
        // Called explicitly after the selection is set in code, so that the form adapts to the new
        // price type.
        ex->OnPriceTypeChosen();
    }
    // The quick form cannot show a stop, so its kind is remembered and a switch to the expanded
    // form requested. The message is posted, not sent, which lets this method and its callers
    // finish with the present form's fields first.
    if (stop >= 1 && stop <= 5 && !IsExpandedForm()) {
        m_lastStopKind = stop;
        PostMessage(OrderEntryMsgs::SwitchForm, 0, 0);
    } else {
        m_lastStopKind = 0;
    }
}

// Each step runs only while the account is still empty, so the order of the lines is the ranking:
// preset, symbol, position or volume, window default, destination and last the only account. An
// empty symbol gives no account, even with a preset.
QString CLevelOneFrame::DefaultAccountFor(const QString& symbol, const QString& destination)
{
    if (symbol.isEmpty()) return {};
    if (m_preset && !m_presetAccount.isEmpty()) return m_presetAccount;
    QString account = OrderEntryOps().GetSymbolAccount(symbol);
    const CSettingsStore* s = OrderEntryWindowOps().GetSettingsStore();
    // Without a settings store the value is -1, so neither lookup by volume nor by position takes
    // place.
    const int byPos = s ? s->m_AcctByPos : -1;
    if (account.isEmpty() && byPos == 0) account = GlobalCache().FindAccountByLargestVolume(symbol);
    if (account.isEmpty() && byPos == 1) account = GlobalCache().FindAccountByLargestPosition(symbol);
    // "*" in the window's default means that none is fixed, and the search goes on to the
    // destination's account.
    if (account.isEmpty() && m_DefAcct != QLatin1String("*")) account = m_DefAcct;
    if (account.isEmpty()) account = OrderEntryOps().GetDestAccount(destination, DestinationInstrument(symbol));
    if (account.isEmpty()) account = OrderEntryOps().OnlyAccount();
    return account;
}

QString CLevelOneFrame::DefaultDestinationFor(const QString& symbol)
{
    if (m_preset && !m_presetDest.isEmpty()) return m_presetDest;
    const char instrument = DestinationInstrument(symbol);
    QString dest = OrderEntryOps().GetSymbolDestination(symbol);
    // The window's default destination is a share route: a contract takes it only where futures go too.
    if (dest.isEmpty() && m_DefDest != QLatin1String("*") &&
        (instrument == 'E' || OrderEntryWindowOps().FindDestination(m_DefDest, instrument)))
        dest = m_DefDest;
    // Last resort, reached when neither the symbol nor the window's default gave a destination.
    if (dest.isEmpty()) dest = OrderEntryWindowOps().GetListingExchangeRoute(QuoteItem(), instrument);
    return dest;
}

char CLevelOneFrame::DestinationInstrument(const QString& symbol) const
{
    // The quote's instrument counts only when the quote belongs to the symbol asked about. During
    // a symbol change it may still be the old one's, and then the symbol itself is examined.
    // Anything not known as a future, an empty symbol included, is 'E'.
    if (const auto* quote = QuoteItem(); quote && !symbol.isEmpty() && quote->m_Symbol == symbol)
        return quote->m_Instrument == 'F' ? 'F' : 'E';
    return !symbol.isEmpty() && OrderEntryWindowOps().IsFuturesSymbol(symbol, false) ? 'F' : 'E';
}

// Fills the ticket for a newly set symbol. The destination is settled before the account because
// DefaultAccountFor may derive the account from it; the quantity and price follow once the context
// is updated.
void CLevelOneFrame::ApplySymbolDefaults()
{
    if (!m_symbolSet) return;
    CSymbolCombo* symbolCombo = GetSymbolCombo();
    if (!symbolCombo) return;
    const QString symbol = symbolCombo->GetWindowText().trimmed().toUpper();
    symbolCombo->SetWindowText(symbol);
    const QString dest = DefaultDestinationFor(symbol);
    if (CDestCombo* destCombo = GetDestCombo()) {
        const int index = dest.isEmpty() ? -1 : destCombo->FindStringExact(-1, dest);
        // No destination, or one the combo does not list, clears the field, so the previous
        // symbol's route does not remain.
        destCombo->SetCurSel(index);
    }
    const QString account = DefaultAccountFor(symbol, dest);
    // An empty default leaves the account field as it is, unlike the destination. An account
    // missing from the list is still entered as text.
    if (CAcctCombo* accountCombo = GetAccountCombo(); accountCombo && !account.isEmpty()) {
        const int index = accountCombo->FindStringExact(-1, account);
        if (index >= 0)
            accountCombo->SetCurSel(index);
        else
            accountCombo->SetWindowText(account);
    }
    if (CLevelOneViewEx* ex = ExpandedForm()) {
        QString root, shareClass;
        // The listing is looked up by root symbol, so a share class has to be split off first.
        COrderEntryWindowOps::SplitShareClass(symbol, root, shareClass);
        ex->PrefField().SetWindowText(OrderEntryOps().IsListedSymbol(root) ? m_DefListed : m_DefOtc);
        ex->PriceTypeField().SetCurSel(-1);
        ex->OnPriceTypeChosen();
        SelectCommissionForAccount(account);
    }
    // Noted before UpdateContext, so the decision below rests on the state at entry. A preset
    // ticket or a waiting send keeps its quantity and price, which prefilling would overwrite.
    const bool presetOrEnter = m_preset || m_sendWaiting;
    UpdateContext(true, QString(), QString());
    if (!presetOrEnter) {
        CBuySellCombo* side = GetSideCombo();
        PrefillQuantity(side ? side->GetWindowText() : QString(), false);
    }
    // The preset serves for one symbol only. It is dropped last because the destination and
    // account lookups above still read it.
    m_preset = false;
}
