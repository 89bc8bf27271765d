/*
 * Edits the default order values for baskets and carries them between the settings and the
 * controls. The constructor binds the fields to page members and settings members, with converters
 * between the codes of the file and the words of the user's language. LoadFrom fills the members,
 * OnInitDialog fills the lists from the cache and the station's rights and shows the values,
 * OnKillActive reads the controls back, and SaveTo stores the members. UpdateControls follows the
 * chosen destination, price and price type, and the enabled state it gives the stop price decides
 * what OnKillActive keeps.
 */
#include "windows/hotkeys/BasketPg.h"

#include <QComboBox>
#include <algorithm>
#include <utility>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QRegularExpressionValidator>
#include <QStyle>

#include "app/settings/SettingsStore.h"
#include "controls/PriceSpinCombo.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/SettingsFiles.h"
#include "core/global/DisplayTexts.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "core/session/IniTranslate.h"
#include "platform/IniValues.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Edit.h"
#include "protocol/texts/Formatting.h"
#include "windows/hotkeys/OeMiscPageUtil.h"
#include "windows/hotkeys/OePageUtil.h"

namespace {
constexpr quint32 ExtendedChoicesRegionBit = 0x8; // MTL, CLO and GTD
constexpr quint32 kBasketServerStopsBit = 0x100;
constexpr quint32 kBasketTrailingStopBit = 0x10000;

QString NoneText()
{
    return LoadResString(OeMisc::TextNone);
}

// A list whose "<NONE>" entry stands for an empty value.
const CSettingsBinding::CConverter kBasketNoneIsEmpty = {
    [](const QVariant& value) { return value; },
    [](const QVariant& shown) { return QVariant(shown.toString() == NoneText() ? QString() : shown.toString()); },
};

// The file keeps the sides' and times in force's codes; the lists show the language's words. A word
// an older session stored as shown, in either language, reads as its code.
constexpr CodedWord kBasketSides[] = {{"BUY", IDS_SIDE_BUY}, {"SELL", IDS_SIDE_SELL}, {"SSHRT", IDS_SIDE_SHORT}};

QString SideCode(const QString& text)
{
    return CodeOfShownWord(kBasketSides, text, Qt::CaseSensitive);
}

// Loading reduces the stored text to its code before choosing the word to show, so a value stored
// as a word still appears in the present language. On the way back "<NONE>" becomes an empty text.
const CSettingsBinding::CConverter kBasketSide = {
    [](const QVariant& value) { return QVariant(ShownWordOfCode(kBasketSides, SideCode(value.toString()))); },
    [](const QVariant& shown) {
        const QString text = shown.toString();
        return QVariant(text == NoneText() ? QString() : SideCode(text));
    },
};

const CSettingsBinding::CConverter kBasketTif = {
    [](const QVariant& value) { return QVariant(ShownTif(TifCodeOfShown(value.toString()))); },
    [](const QVariant& shown) {
        const QString text = shown.toString();
        return QVariant(text == NoneText() ? QString() : TifCodeOfShown(text));
    },
};

// The price type's "<None>" (any language, any case) or its word.
bool IsNoneType(const QString& text)
{
    if (text.compare(QLatin1String("<None>"), Qt::CaseInsensitive) == 0) return true;
    return LoadResStringEveryLanguage(OeMisc::TextNone).contains(text);
}

// Unlike the sides and times in force, no price type is kept as the literal "<None>" and not as an
// empty text, so the file does not depend on the language.
const CSettingsBinding::CConverter kBasketPriceType = {
    [](const QVariant& value) {
        const QString text = value.toString();
        return QVariant(IsNoneType(text) ? NoneText() : ShownPriceWords(PriceCodeOfShown(text)));
    },
    [](const QVariant& shown) {
        const QString text = shown.toString();
        return QVariant(IsNoneType(text) ? QStringLiteral("<None>") : PriceCodeOfShown(text));
    },
};

// A price field's text as the file keeps it (its words as codes, numbers with '.'), and as shown.
QString PriceForFile(const QString& shown)
{
    return PriceTextForFile(PriceCodeOfShown(shown));
}

QString PriceForPage(const QString& stored)
{
    // The reverse of PriceForFile: the words are settled first and the decimal separator last.
    // Passing through the code also lets a price word that was stored as shown be displayed in the
    // present language.
    return PriceTextFromFile(ShownPriceWords(PriceCodeOfShown(stored)));
}

// Limits typing to digits with at most one point: "1.25", ".5" and an empty text pass, "-1" and
// "1.2.3" do not. Empty has to pass so that the field can be cleared; OnKillActive then fills in a
// default. A null window or another kind of control is left as it is.
void SetDecimalEdit(CWnd* wnd)
{
    auto* edit = dynamic_cast<CEdit*>(wnd);
    if (!edit || !edit->GetLineEdit()) return;
    // The point is the user's separator or a plain '.'.
    const QRegularExpression decimal(
        QStringLiteral("\\d*(?:\\.|%1)?\\d*").arg(QRegularExpression::escape(UserNumber::DecimalSeparator())));
    edit->GetLineEdit()->setValidator(new QRegularExpressionValidator(decimal, edit->GetLineEdit()));
}
} // namespace

CBasketPg::CBasketPg() : CPropertyPage(TemplateId)
{
    using S = CSettingsStore;
    using C = CSettingsBinding::Control;
    // In the order the keys are written. The stop price is read by the page: "0" while it is disabled.
    const CSettingsBinding::CConverter* none = &kBasketNoneIsEmpty;
    m_binding.Bind(IdSide, C::ComboEdit, m_strSide, &S::m_BasketSide, &kBasketSide);
    m_binding.Bind(IdAcct, C::ComboEdit, m_strAcct, &S::m_BasketAcct, none);
    m_binding.Bind(IdDest, C::ComboEdit, m_strDest, &S::m_BasketDest, none);
    m_binding.Bind(IdPrice, C::Edit, m_strPrice, &S::m_BasketPrice, none);
    m_binding.Bind(IdTif, C::ComboEdit, m_strTif, &S::m_BasketTif, &kBasketTif);
    m_binding.Bind(IdMult, C::Edit, m_strMult, &S::m_BasketMult);
    m_binding.Bind(IdDelta, C::Edit, m_strDelta, &S::m_BasketDelta);
    m_binding.Bind(IdRound, C::ComboEdit, m_strRound, &S::m_BasketRound);
    m_binding.Bind(IdQuoteBaskets, C::Check, m_bQuoteBaskets, &S::m_QuoteBaskets);
    m_binding.Bind(IdPriceType, C::ComboEdit, m_strPriceType, &S::m_BasketPriceType, &kBasketPriceType);
    // Bound without a control, so Show and Read pass it by: OnInitDialog and OnKillActive move its
    // text themselves.
    m_binding.Bind(IdStopPrice, C::None, m_strStopPrice, &S::m_BasketStopPrice);
    m_binding.Bind(IdQty, C::Edit, m_strQty, &S::m_BasketQty);
    // The two prices are price spin combos: the up and down keys step a plain number.
    for (int id : {int(IdPrice), int(IdStopPrice)})
        m_placed.Place<CPriceSpinCombo>(this, id);
    // Choosing an entry may also reset the price type and the stop price; typing only refreshes
    // the enabling.
    MapNotify(IdPrice, CBN_SELCHANGE, [this] { OnPriceChosen(); });
    MapNotify(IdPrice, EN_CHANGE, [this] { UpdateControls(); });
    for (int id : {IdDest, IdPriceType}) {
        MapNotify(id, CBN_EDITCHANGE, [this] { UpdateControls(); });
        MapNotify(id, CBN_SELCHANGE, [this] { UpdateControls(); });
    }
}

void CBasketPg::LoadFrom(const CSettingsStore& s)
{
    m_binding.Load(s);
    // Read by OnInitDialog when it builds the price types, so LoadFrom has to run before the
    // page's window is created.
    m_bServerStops = OePage::StationOffersSStp();
}

// The order matters: lists first, then the input limits, the bound values, the texts that need the
// user's separator, and last the enabling, which reads what the controls show.
bool CBasketPg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const CStationRights& g = StationRights();
    const CStationCfg& station = g.m_stationCfg;
    const bool lite = g.IsLiteMode();
    const bool extended = (station.m_regionFlags & ExtendedChoicesRegionBit) != 0;
    const bool serverStops = m_bServerStops && (station.m_features[0] & kBasketServerStopsBit);
    const QString none = NoneText();

    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdSide), {none, LoadResString(IDS_SIDE_BUY), LoadResString(IDS_SIDE_SELL),
                                      LoadResString(IDS_SIDE_SHORT)});

    // Accounts: the drop-down is as wide as the longest name and a scroll bar.
    QStringList accounts{none};
    const CBaseCache& cache = GlobalCache();
    for (const auto& [acct, item] : cache.m_accounts) accounts << QString(acct);
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdAcct), accounts);
    if (QComboBox* box = GetDlgItemAs<CComboBox>(IdAcct)->GetComboBox()) {
        int widest = 0;
        const QFontMetrics metrics(box->font());
        for (const QString& a : accounts) widest = std::max(widest, metrics.horizontalAdvance(a));
        const int scroll = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // With a longest name of 120 pixels and a scroll bar of 16, the list is at least 120 + 16
        // + 8 = 144 wide, or as wide as the box if that is more.
        box->view()->setMinimumWidth(std::max(box->width(), widest + scroll + 8));
    }

    QStringList dests{none};
    for (const auto& item : cache.m_destProperties) {
        if (!item || item->m_Dest == QLatin1String("*") || item->m_Type == 'A') continue;
        // The instrument is not looked at here, so a name held for two instruments would come up
        // twice; it is listed once.
        if (!dests.contains(item->m_Dest)) dests << item->m_Dest;
    }
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdDest), dests);

    QStringList prices{none,
                       LoadResString(IDS_WORD_LAST_PAREN),
                       LoadResString(IDS_WORD_BID_PAREN),
                       LoadResString(IDS_WORD_ASK_PAREN),
                       ShownPriceWords(QStringLiteral("MKT")),
                       ShownPriceWords(QStringLiteral("MKT CLO")),
                       ShownPriceWords(QStringLiteral("PEG")),
                       LoadResString(IDS_WORD_YCLO_PAREN),
                       LoadResString(IDS_WORD_OPB_PAREN),
                       LoadResString(IDS_WORD_OPA_PAREN)};
    // Index 8 is the place just after the YCLO entry at 7, so the two YCLO forms stand together
    // and the OPB and OPA entries move to 9 and 10.
    prices.insert(8, LoadResString(IDS_WORD_YCLO_PCT_PAREN));
    prices << LoadResString(IDS_WORD_LAST_PCT_PAREN) << LoadResString(IDS_WORD_BID_PCT_PAREN)
           << LoadResString(IDS_WORD_ASK_PCT_PAREN);
    if (extended) prices << ShownPriceWords(QStringLiteral("MTL")) << ShownPriceWords(QStringLiteral("CLO"));
    OeMisc::FillCombo(CPriceSpinCombo::ComboAt(this, IdPrice), prices);

    QStringList types{none};
    // Lite mode offers "<NONE>" and at most "S-STP". Otherwise the list has three entries, or six
    // when the station allows both the server stops and the trailing stop.
    if (lite) {
        if (serverStops) types << QStringLiteral("S-STP");
    } else {
        types << QStringLiteral("STP") << QStringLiteral("STP LMT");
        if (serverStops) types << QStringLiteral("S-STP") << QStringLiteral("S-STP LMT");
        if (station.m_features[0] & kBasketTrailingStopBit) types << QStringLiteral("T-STP");
    }
    // Starts at 1 because entry 0 is already the shown "<NONE>"; the others are still codes.
    for (qsizetype i = 1; i < types.size(); ++i) types[i] = ShownPriceWords(types[i]);
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdPriceType), types);

    OeMisc::FillCombo(CPriceSpinCombo::ComboAt(this, IdStopPrice),
                      {LoadResString(IDS_WORD_LAST_PAREN), LoadResString(IDS_WORD_BID_PAREN),
                       LoadResString(IDS_WORD_ASK_PAREN), LoadResString(IDS_WORD_YCLO_PAREN),
                       LoadResString(IDS_WORD_OPB_PAREN), LoadResString(IDS_WORD_OPA_PAREN),
                       LoadResString(IDS_WORD_LAST_PCT_PAREN), LoadResString(IDS_WORD_BID_PCT_PAREN),
                       LoadResString(IDS_WORD_ASK_PCT_PAREN), LoadResString(IDS_WORD_YCLO_PCT_PAREN)});

    QStringList tifs;
    // In lite mode DAY is the sole choice, without a "<NONE>" entry.
    if (lite) {
        tifs << ShownTif(QStringLiteral("DAY"));
    } else {
        tifs << none << ShownTif(QStringLiteral("DAY")) << QStringLiteral("OPG") << QStringLiteral("IOC")
             << QStringLiteral("GTC") << QStringLiteral("GTX") << QStringLiteral("EXT") << QStringLiteral("NOW")
             << QStringLiteral("FOK");
        if (extended) tifs << QStringLiteral("GTD");
    }
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdTif), tifs);
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdRound), {QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("100")});

    SetDecimalEdit(GetDlgItem(IdMult));
    SetDecimalEdit(GetDlgItem(IdDelta));
    // The quantity takes digits alone, so neither a sign nor a separator can be typed.
    if (auto* qty = GetDlgItemAs<CEdit>(IdQty); qty && qty->GetLineEdit()) {
        static const QRegularExpression digits(QStringLiteral("\\d*"));
        qty->GetLineEdit()->setValidator(new QRegularExpressionValidator(digits, qty->GetLineEdit()));
    }

    m_binding.Show(*this);
    // The file keeps '.' and the price words' codes; the page shows the user's separator and the words.
    for (const auto& [id, text] :
         {std::pair{int(IdPrice), m_strPrice}, {int(IdStopPrice), m_strStopPrice}})
        SetDlgItemText(id, PriceForPage(text));
    // These two hold no price words, so only the separator changes: "1.00" shows as "1,00" where
    // the user's separator is a comma.
    for (const auto& [id, text] : {std::pair{int(IdMult), m_strMult}, {int(IdDelta), m_strDelta}})
        SetDlgItemText(id, PriceTextFromFile(text));
    UpdateControls();
    return true;
}

// Tells a price that has a value or a reference from a bare order word: "25.5" and a word in
// parentheses count, "MKT" and an empty text do not. One matching character is enough; the text is
// not checked as a number.
bool CBasketPg::HasPriceCharacter(const QString& text)
{
    // A locale's decimal point can be longer than one character; then only '.' counts as the
    // point.
    const QString decimal = QLocale().decimalPoint();
    for (const QChar c : text) {
        if (c == u'(' || c.isDigit() || c == u'.' || (decimal.size() == 1 && c == decimal[0])) return true;
    }
    return false;
}

void CBasketPg::UpdateControls()
{
    const bool swipe = OeMisc::ComboText(GetDlgItemAs<CComboBox>(IdDest)) == QLatin1String("SWIPE");
    GetDlgItem(IdPriceType)->EnableWindow(!swipe && HasPriceCharacter(GetDlgItemText(IdPrice)));
    // Compared as a code, so the test holds whatever language the list shows.
    const QString type = PriceCodeOfShown(OeMisc::ComboText(GetDlgItemAs<CComboBox>(IdPriceType)));
    const bool stopLimit = !swipe && (type == QLatin1String("STP LMT") || type == QLatin1String("S-STP LMT") ||
                                      type == QLatin1String("T-STP"));
    // More than appearance: OnKillActive stores "0" for a stop price that is disabled here,
    // whatever text it still holds.
    GetDlgItem(IdStopPrice)->EnableWindow(stopLimit);
    GetDlgItem(IdStopLabel)->EnableWindow(stopLimit);
}

void CBasketPg::OnPriceChosen()
{
    CComboBox* price = CPriceSpinCombo::ComboAt(this, IdPrice);
    const int sel = price->GetCurSel();
    // Picking "MKT" sets the price type back to its first entry, "<NONE>", and empties the stop
    // price; picking a word in parentheses leaves both alone. A negative index means that no entry
    // is selected.
    if (sel >= 0 && !HasPriceCharacter(price->GetLBText(sel))) {
        GetDlgItemAs<CComboBox>(IdPriceType)->SetCurSel(0);
        SetDlgItemText(IdStopPrice, QString());
    }
    UpdateControls();
}

bool CBasketPg::OnKillActive()
{
    // Has to come first, since it overwrites the bound members that the lines below complete and
    // convert.
    m_binding.Read(*this);
    m_strStopPrice = GetDlgItem(IdStopPrice)->IsWindowEnabled() ? GetDlgItemText(IdStopPrice)
                                                                 : QStringLiteral("0");
    if (m_strMult.isEmpty()) m_strMult = QStringLiteral("1.00");
    if (m_strDelta.isEmpty()) m_strDelta = QStringLiteral("100");
    // Differs in case from the converter's "<None>", but IsNoneType ignores case, so both load as
    // no type.
    if (m_strPriceType.isEmpty()) m_strPriceType = QStringLiteral("<NONE>");
    // An enabled stop price left empty is stored like a disabled one.
    if (m_strStopPrice.isEmpty()) m_strStopPrice = QStringLiteral("0");
    if (m_strRound.isEmpty()) m_strRound = QStringLiteral("1");
    if (m_strQty.isEmpty()) m_strQty = QStringLiteral("1");
    // Runs after the defaults are in, so typed and default texts take the same way into the file's
    // form.
    for (QString* price : {&m_strPrice, &m_strStopPrice})
        *price = PriceForFile(*price);
    for (QString* typed : {&m_strMult, &m_strDelta})
        *typed = PriceTextForFile(*typed);
    return true;
}

// Works from the members alone: text typed since the last OnKillActive is not included.
void CBasketPg::SaveTo(CSettingsStore& s)
{
    m_binding.Save(s);
}
