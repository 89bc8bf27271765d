/*
 * Edits an order hot key: it fills the lists from the cache, the station's rights and the resource
 * texts, shows a row's values in them and turns the choices back into stored codes. Opening runs
 * SetUpControls, LoadValues, UpdateSideColours and UpdateControls in that order, because values
 * can be shown only once the lists exist. Afterwards notifications and the idle message keep
 * dependent lists, labels and enabled states in step. OnOK has TakeValues check the input into
 * m_values, and StoreInto copies that either into the edited row or into a new one for the page,
 * after which the dialog stays open.
 */
#include "windows/hotkeys/AddEditHotkeyDlg.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QStyle>
#include <QValidator>
#include <algorithm>

#include "app/frames/SharedWidgetOps.h"
#include "controls/PriceSpinCombo.h"
#include "core/global/AlgoBrokers.h"
#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/DisplayTexts.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTexts.h"
#include "core/global/SharedObjects.h"
#include "core/global/StationRights.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/MessageBox.h"
#include "protocol/texts/SmallUtils.h"
#include "windows/hotkeys/ActionHotkeyDlg.h"
#include "windows/hotkeys/HotkeysIds.h"
#include "windows/hotkeys/HotkeysPage.h"
#include "windows/hotkeys/OeMiscPageUtil.h"
#include "windows/hotkeys/OePageUtil.h"

using namespace HotkeysIds;

namespace {

// Station permissions the editor follows.
constexpr quint32 ServerStopsFeatureBit = 1u << 8; // first word, with the login reply's flag
// This bit and the next two are tested in the first feature word as well, but without a login
// flag.
constexpr quint32 TrailingStopFeatureBit = 1u << 16;
constexpr quint32 SmartSwipeFeatureBit = 1u << 17;
constexpr quint32 RepeatHotKeyFeatureBit = 1u << 25;
constexpr quint32 MultiDestListFeatureBit = 1u << 0; // second word
// Also tested in the second feature word.
constexpr quint32 CurrencyFeatureBit = 1u << 15;
// Tested in the station's region flags, not in a feature word.
constexpr int ExtendedPricesRegionBit = 0x8; // "MTL" and "CLO"
constexpr qint32 ServerStopsLoginBit = 0x1;

// The action codes of the close sides and of "Current".
constexpr int ActionClosePos = 7;
constexpr int ActionCloseHalf = 8;
constexpr int ActionCloseQuarter = 64;
constexpr int ActionCurrent = 65;

const QString kSwipe = QStringLiteral("SWIPE");
const QString kBest = QStringLiteral("[Best]");
// These three are type codes, not shown texts. The list shows them through ShownPriceWords, and a
// shown text has to pass through TypeCode before it is compared with them.
const QString kStpLmt = QStringLiteral("STP LMT");
const QString kSStpLmt = QStringLiteral("S-STP LMT");
const QString kTStp = QStringLiteral("T-STP");

QString DefaultText()
{
    // Fetched on each call, unlike the fixed texts above, because the word depends on the language
    // shown.
    return CHotKeyRow::ShownFieldWord(QStringLiteral("Default"));
}
QString CurrentText()
{
    // The name of action 65 doubles as the word "Current" in the other lists, so one text serves
    // for comparing side, quantity, price and the rest.
    return CHotKeyTexts::GetHotkeyActionName(ActionCurrent);
}
QString PegText()
{
    return LoadResString(IDS_PRICE_PEG);
}

// A price text: one that holds "(", a decimal point (the user's or '.') or a digit.
bool HasPriceCharacter(const QString& text)
{
    // A plain word such as "Market" has none of these characters, while "25" and "(Bid)" do. The
    // limit of 128 leaves out digits of other scripts, and a separator longer than one character
    // is not looked for.
    const QString decimal = UserNumber::DecimalSeparator();
    return std::any_of(text.begin(), text.end(), [&](QChar c) {
        return c == u'(' || c == u'.' || (c.isDigit() && c.unicode() < 128) || (decimal.size() == 1 && c == decimal[0]);
    });
}

// The price type list shows the types in the language; its text read as the type's code.
QString TypeCode(const QString& shown)
{
    return PriceCodeOfShown(shown);
}

bool IsStopLimitType(const QString& shown)
{
    // T-STP counts as well, because the stop price box then takes the trail increment.
    const QString type = TypeCode(shown);
    return type == kStpLmt || type == kSStpLmt || type == kTStp;
}

// Adds the text at its alphabetical place among the entries from first on (the entries above
// it are fixed); its index.
int AddSorted(CComboBox* combo, const QString& text, int first)
{
    // Starting at the list's end when it has fewer entries than first keeps the index valid. With
    // "AA" and "CC" in the list and first 0, "BB" passes "AA", stops at "CC" and goes in at index
    // 1. The scan relies on the entries from first on being sorted already.
    int at = std::min(first, combo->GetCount());
    while (at < combo->GetCount() && combo->GetLBText(at).compare(text, Qt::CaseInsensitive) <= 0)
        ++at;
    return combo->InsertString(at, text);
}

// Shows the text in a list; a stored text the list does not offer (any more) is added, so that
// editing a row keeps it.
void ShowListText(CComboBox* combo, const QString& text, quintptr data = 0)
{
    if (!text.isEmpty() && combo->FindStringExact(-1, text) < 0) {
        const int at = combo->InsertString(-1, text);
        // The data marks an algo destination, which OnDestinationSelected looks at; without it, a
        // stored algo entry chosen again would be treated as a plain one.
        combo->SetItemData(at, data);
    }
    OeMisc::ShowComboText(combo, text);
}

// Upper case as it is typed; the list's "Current" stays as it is.
class CUpperValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // A QValidator may change its input, and this one accepts whatever it is given. "Current"
        // typed letter by letter comes out as "CURRENT", because the shorter pieces are already
        // raised, so the exact word normally comes from the list.
        if (input != CurrentText()) input = input.toUpper();
        return Acceptable;
    }
};

} // namespace

// The row is not owned and must outlive the dialog, since OnOK writes into it. It may be null:
// LoadValues, TakeValues and OnOK then work as for adding, whatever m_bAdding says.
CAddEditHotkeyDlg::CAddEditHotkeyDlg(CHotKeyRow* row, CHotkeysPage& page, CWnd* pParent)
    : CDialog(TemplateId, pParent), m_row(row), m_page(page)
{
    m_hotKey.SubclassDlgItem(IdcHkKey, this);
    m_placed.Place<CPriceSpinCombo>(this, IdcHkPrice);
    m_placed.Place<CPriceSpinCombo>(this, IdcHkStopPrice);
    m_placed.Place<CDoubleEdit>(this, IdcHkPriceInc);

    MapNotify(IdcHkSide, CBN_SELCHANGE, [this] {
        UpdateSideColours();
        UpdateControls();
    });
    // Typing and choosing from the list are reported by different notifications, and either can
    // turn the price into a peg or away from one.
    MapNotify(IdcHkPrice, EN_CHANGE, [this] { OnPriceTextChanged(); });
    MapNotify(IdcHkPrice, CBN_SELCHANGE, [this] { OnPriceTextChanged(); });
    MapNotify(IdcHkDestination, CBN_SELCHANGE, [this] { OnDestinationSelected(); });
    MapNotify(IdcHkPriceType, CBN_SELCHANGE, [this] { OnPriceTypeSelected(); });
    // The idle message repeats UpdateControls and so catches changes that have no handler above,
    // such as a destination changed by other means than a list choice. That method must therefore
    // bear being run over and over.
    MapMessage(WM_KICKIDLE, [this](WPARAM, LPARAM) -> LRESULT {
        UpdateControls();
        return 0;
    });
}

// The text a combo shows; for a list choice just made, the chosen entry's.
QString CAddEditHotkeyDlg::Text(int id) const
{
    const CComboBox* combo = GetDlgItemAs<CComboBox>(id);
    if (!combo) return GetDlgItemText(id);
    // During a Win32 CBN_SELCHANGE the edit part can still hold the old text, so reading that
    // first would act on the previous choice. Without a selection the typed text counts.
    const int sel = combo->GetCurSel();
    return sel >= 0 ? combo->GetLBText(sel) : combo->GetWindowText();
}

QStringList CAddEditHotkeyDlg::StrategiesOf(const QString& broker)
{
    return AlgoStrategyNames(broker);
}

QColor CAddEditHotkeyDlg::SideColour(const QString& side)
{
    // In this order: "SSHRT EX" holds neither of the first two, "BUY CVR" is a buy.
    if (side.contains(LoadResString(IDS_SIDE_BUY))) return QColor(0, 0, 255);
    if (side.contains(LoadResString(IDS_SIDE_SELL))) return QColor(255, 0, 0);
    if (side.contains(LoadResString(IDS_SIDE_SHORT))) return QColor(192, 0, 192);
    // The invalid colour makes UpdateSideColours remove its style sheet.
    return {};
}

bool CAddEditHotkeyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetUpControls();
    LoadValues();
    UpdateSideColours();
    UpdateControls();
    return true;
}

// ---------------------------------------------------------------- the lists

void CAddEditHotkeyDlg::SetUpControls()
{
    const CStationRights& g = StationRights();
    const CStationCfg& station = g.m_stationCfg;
    SetWindowText(LoadResString(m_bAdding ? IdsHkAddCaption : IdsHkEditCaption));
    SetDlgItemText(IDOK, LoadResString(m_bAdding ? IdsHkAddButton : IdsHkOkButton));
    // When adding, earlier rows are already in the page's list by the time this button is pressed,
    // so it can only close the dialog, not take them back.
    SetDlgItemText(IDCANCEL, LoadResString(m_bAdding ? IdsHkCloseButton : IdsHkCancelButton));

    if (auto* inc = GetDlgItemAs<CDoubleEdit>(IdcHkPriceInc)) inc->SetDecimals(4);
    // Where the right is absent the box stays greyed, and TakeValues then skips the range check
    // but still reads and stores the number.
    m_repeatAllowed = (station.m_features[0] & RepeatHotKeyFeatureBit) != 0;
    GetDlgItem(IdcHkRepeatCount)->EnableWindow(m_repeatAllowed);
    // Remembered because ShowAlgoFields needs it each time the destination changes, to avoid
    // enabling the currency for a station without the right.
    m_currencyAllowed = (station.m_features[1] & CurrencyFeatureBit) != 0;
    const QString def = DefaultText();
    const QString cur = CurrentText();

    // Accounts: sorted, the drop-down as wide as the longest name and a scroll bar.
    CComboBox* accounts = GetDlgItemAs<CComboBox>(IdcHkAccount);
    accounts->ResetContent();
    for (const auto& [name, item] : GlobalCache().m_accounts)
        if (!QString(name).isEmpty()) AddSorted(accounts, QString(name), 0);
    if (QComboBox* box = accounts->GetComboBox()) {
        const QFontMetrics metrics(box->font());
        int widest = 0;
        for (int i = 0; i < accounts->GetCount(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(accounts->GetLBText(i)));
        const int scroll = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // The list is never narrower than the box itself. With a box of 120 pixels, a widest name
        // of 180 and a scroll bar of 16, it gets 180 + 16 + 8 = 204.
        box->view()->setMinimumWidth(std::max(box->width(), widest + scroll + 8));
    }
    // The fixed entries go in after the names are sorted; added earlier, they would be mixed into
    // the alphabetical order, since the names are sorted from index 0.
    accounts->InsertString(0, QString());
    accounts->InsertString(1, def);
    accounts->InsertString(2, cur);

    FillDestinations();

    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdcHkSendMode),
                      {def, LoadResString(IdsHkModeLoadAndGo), LoadResString(IdsHkModeLoad)});

    QStringList tifs{ShownTif(QStringLiteral("DAY"))};
    // Account kind 'L' is left with DAY alone. For the others the two inserts below give DAY,
    // Default, Current, OPG and so on.
    if (g.GetLimitedAccountKind() != 'L') {
        tifs << QStringLiteral("OPG") << QStringLiteral("IOC") << QStringLiteral("GTC") << QStringLiteral("GTX")
             << QStringLiteral("EXT") << QStringLiteral("NOW") << QStringLiteral("FOK");
        tifs.insert(1, def);
        tifs.insert(2, cur);
    }
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdcHkTif), tifs);

    QStringList currencies{QString()};
    for (const char* c : {"USD", "CAD", "GBP", "GBX", "EUR", "CHF", "SEK", "DKK", "BRL", "JPY", "HKD", "CNY"})
        currencies << QString::fromLatin1(c);
    currencies.insert(1, def);
    currencies.insert(2, cur);
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdcHkCurrency), currencies);

    // LoadValues selects a side by the text of GetHotkeyActionName, and TakeValues reads it back
    // with ParseHotkeyActionName, so the entries have to agree with the texts those two use.
    QStringList sides{cur};
    for (UINT id : {IDS_SIDE_BUY, IDS_SIDE_SELL, IDS_SIDE_SHORT, IDS_SIDE_BUY_MINUS, IDS_SIDE_SELL_PLUS,
                    IDS_SIDE_SHORT_EXEMPT, IDS_SIDE_BUY_COVER})
        sides << LoadResString(id);
    for (int action : {ActionClosePos, ActionCloseHalf, ActionCloseQuarter})
        sides << CHotKeyTexts::GetHotkeyActionName(action);
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdcHkSide), sides);

    OeMisc::FillCombo(
        GetDlgItemAs<CComboBox>(IdcHkQuantity),
        {def, cur, LoadResString(IdsHkQtyOpenPos), LoadResString(IdsHkQtyHalfPos), LoadResString(IdsHkQtyQuarterPos)});
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdcHkDisplayQty), {def, cur, LoadResString(IdsHkDisplayOrderQty)});
    OeMisc::FillCombo(GetDlgItemAs<CComboBox>(IdcHkSymbol), {cur});

    if (CComboBox* price = CPriceSpinCombo::ComboAt(this, IdcHkPrice)) {
        OeMisc::FillCombo(price, OePage::PriceEntries(true));
        price->InsertString(1, def);
        price->InsertString(2, cur);
        price->InsertString(3, ShownPriceWords(QStringLiteral("(Current)")));
        // Offered under the same right that adds SWIPE to the destinations, the only destination
        // with which TakeValues accepts it.
        if (station.m_features[0] & SmartSwipeFeatureBit) price->AddString(LoadResString(IDS_PRICE_NO_DELTA));
        if (station.m_regionFlags & ExtendedPricesRegionBit) {
            price->AddString(LoadResString(IDS_PRICE_MTL));
            price->AddString(LoadResString(IDS_PRICE_CLO));
        }
        price->AddString(kBest);
    }
    OeMisc::FillCombo(CPriceSpinCombo::ComboAt(this, IdcHkStopPrice),
                      {cur, LoadResString(IDS_WORD_LAST_PAREN), LoadResString(IDS_WORD_BID_PAREN),
                       LoadResString(IDS_WORD_ASK_PAREN), LoadResString(IDS_WORD_YCLO_PAREN),
                       LoadResString(IDS_WORD_OPB_PAREN), LoadResString(IDS_WORD_OPA_PAREN)});

    // The validator gets the line edit as its parent and is deleted with it; setValidator itself
    // does not take ownership.
    if (CComboBox* preference = GetDlgItemAs<CComboBox>(IdcHkPreference))
        if (QComboBox* box = preference->GetComboBox(); box && box->lineEdit())
            box->lineEdit()->setValidator(new CUpperValidator(box->lineEdit()));

    m_hotKey.SetTextFormatter([](int key, int modifiers) { return CHotKeyTexts::FormatHotkeyText(key, modifiers); });
}

void CAddEditHotkeyDlg::FillDestinations()
{
    const CStationRights& g = StationRights();
    const CStationCfg& station = g.m_stationCfg;
    CComboBox* dests = GetDlgItemAs<CComboBox>(IdcHkDestination);
    dests->ResetContent();
    for (const auto& item : GlobalCache().m_destProperties) {
        if (!item) continue;
        QString text = item->m_Dest;
        quintptr algo = 0;
        // An algo broker "XYZ" is listed as "XYZ*" with item data 1. OnDestinationSelected goes by
        // the data and TakeValues by the star, so an entry needs both.
        if (item->m_Type == 'A') {
            const bool offered = IsAlgoBroker(text);
            if (!g.CanUseAlgoOrders() || !offered) continue;
            text += u'*';
            algo = 1;
        }
        // The check runs after the star is added, so "XYZ" and "XYZ*" can stand side by side while
        // true duplicates are dropped.
        if (text == QLatin1String("*") || dests->FindStringExact(-1, text) >= 0) continue;
        dests->SetItemData(AddSorted(dests, text, 0), algo);
    }
    if (station.m_features[1] & MultiDestListFeatureBit) {
        for (char instrument : {'E', 'O'})
            for (const QString& list : GlobalMultiDestListTexts(instrument))
                if (dests->FindStringExact(-1, list) < 0) dests->SetItemData(AddSorted(dests, list, 0), 0);
    }
    if (station.m_features[0] & SmartSwipeFeatureBit) dests->SetItemData(AddSorted(dests, kSwipe, 0), 0);
    dests->InsertString(0, QString());
    dests->InsertString(1, DefaultText());
    dests->InsertString(2, CurrentText());
    // Sorting starts at index 3, so this entry cannot land among the three fixed ones above it.
    dests->SetItemData(AddSorted(dests, kBest, 3), 0);
}

void CAddEditHotkeyDlg::FillPriceTypes(bool peg)
{
    CComboBox* types = GetDlgItemAs<CComboBox>(IdcHkPriceType);
    // "Primary" stands only in the peg list, so it tells which of the two lists is loaded. Leaving
    // early when that is the right one matters because price changes call this method repeatedly,
    // and a refill would disturb the type already chosen.
    const bool hasPeg = types->FindStringExact(-1, QStringLiteral("Primary")) >= 0;
    // The list already holds the kind needed (a station without "STP" shows the stops too).
    if (peg ? hasPeg : (!hasPeg && types->GetCount() > 0)) return;
    if (peg) {
        OeMisc::FillCombo(types, {DefaultText(), QStringLiteral("Primary"), QStringLiteral("Market"),
                                  QStringLiteral("Mid Market"), QStringLiteral("Best")});
        types->SetCurSel(0);
        return;
    }
    const CStationRights& g = StationRights();
    const CStationCfg& station = g.m_stationCfg;
    // The station's feature and the flag from the login reply must both be set.
    const bool serverStops =
        (station.m_features[0] & ServerStopsFeatureBit) && (g.m_loginReplyFlags & ServerStopsLoginBit);
    QStringList list{QString()};
    // Account kind 'L' gets the empty entry and at most S-STP. Another kind with server stops but
    // no trailing stops gets the empty entry, STP, STP LMT, S-STP and S-STP LMT.
    if (g.GetLimitedAccountKind() == 'L') {
        if (serverStops) list << QStringLiteral("S-STP");
    } else {
        list << QStringLiteral("STP") << kStpLmt;
        if (serverStops) list << QStringLiteral("S-STP") << kSStpLmt;
        if (station.m_features[0] & TrailingStopFeatureBit) list << kTStp;
    }
    // Translated last, so that the list above can be put together from codes; TypeCode leads back
    // from the shown text.
    for (QString& type : list)
        type = ShownPriceWords(type);
    OeMisc::FillCombo(types, list);
}

void CAddEditHotkeyDlg::FillStrategies(const QString& destination, bool algo)
{
    CComboBox* preference = GetDlgItemAs<CComboBox>(IdcHkPreference);
    // Read before the list is reset, so that a plain destination can show the same preference
    // again at the end.
    const QString current = preference->GetWindowText();
    preference->ResetContent();
    if (algo) {
        // The star is cut off for the lookup, so "XYZ*" asks for the strategies of "XYZ". The text
        // is then emptied, because a preference left from a plain destination is no strategy;
        // LoadValues has to show a stored strategy again after this call.
        for (const QString& strategy : StrategiesOf(destination.section(u'*', 0, 0)))
            preference->InsertString(-1, strategy);
        preference->SetCurSel(-1);
        preference->SetWindowText(QString());
        return;
    }
    preference->InsertString(-1, QString());
    preference->InsertString(-1, CurrentText());
    OeMisc::ShowComboText(preference, current);
}

void CAddEditHotkeyDlg::ShowAlgoFields(bool algo)
{
    SetDlgItemText(IdcHkPreferenceLabel, LoadResString(algo ? IdsHkLabelStrategy : IdsHkLabelPreference));
    // The enabled states set here also decide what is saved: for a disabled box TakeValues stores
    // an empty currency, or 0 for the display quantity and the increment.
    GetDlgItem(IdcHkCurrency)->EnableWindow(!algo && m_currencyAllowed);
    GetDlgItem(IdcHkDisplayQty)->EnableWindow(!algo);
    GetDlgItem(IdcHkPriceInc)->EnableWindow(!algo);
}

// ---------------------------------------------------------------- values in

void CAddEditHotkeyDlg::LoadValues()
{
    const QString def = DefaultText();
    const QString cur = CurrentText();
    QString side, quantity, symbol, price, stop, type, account, destination, tif, currency, display, preference, name;
    int mode = 0, repeat = 1;
    double priceInc = 0;
    quint16 key = 0, modifiers = 0;
    bool algo = false;
    if (m_bAdding || !m_row) {
        // What is not set here keeps its initial value: stop price, price type, preference and
        // name are empty, and the repeat count is 1, the lowest that TakeValues accepts.
        side = LoadResString(IDS_SIDE_BUY);
        quantity = price = account = destination = tif = currency = display = def;
        symbol = cur;
    } else {
        const CHotKeyRow& r = *m_row;
        side = CHotKeyTexts::GetHotkeyActionName(r.Action);
        // The named quantities share one field with plain numbers, so a value that is none of
        // these codes is shown as the number itself.
        switch (r.Quantity) {
        case CHotKeyRow::QtyQuarterPos: quantity = LoadResString(IdsHkQtyQuarterPos); break;
        case CHotKeyRow::QtyHalfPos: quantity = LoadResString(IdsHkQtyHalfPos); break;
        case CHotKeyRow::QtyCurrent: quantity = cur; break;
        case CHotKeyRow::QtyDefault: quantity = def; break;
        case CHotKeyRow::QtyOpenPos: quantity = LoadResString(IdsHkQtyOpenPos); break;
        default: quantity = QString::number(r.Quantity); break;
        }
        switch (r.DisplayQty) {
        case CHotKeyRow::DisplayDefault: display = def; break;
        case CHotKeyRow::DisplayCurrent: display = cur; break;
        case CHotKeyRow::DisplayOrderQty: display = LoadResString(IdsHkDisplayOrderQty); break;
        default:
            // A negative value that is none of the codes above leaves the box empty.
            if (r.DisplayQty >= 0) display = QString::number(r.DisplayQty);
            break;
        }
        // The row holds codes while the boxes show words in the language; TakeValues goes back
        // through FieldWordCode. A field converted on one side only would no longer match its list
        // or the stored form.
        symbol = CHotKeyRow::ShownFieldWord(r.Symbol);
        account = CHotKeyRow::ShownFieldWord(r.Account);
        tif = ShownTif(CHotKeyRow::ShownFieldWord(r.Tif));
        currency = CHotKeyRow::ShownFieldWord(r.Currency);
        preference = CHotKeyRow::ShownFieldWord(r.Preference);
        name = r.Name;
        algo = r.IsAlgo;
        destination = CHotKeyRow::ShownFieldWord(r.Destination);
        // The row stores the broker without the star; it is added to match the list's entry, and
        // TakeValues removes it again.
        if (algo) destination += u'*';
        type = ShownPriceWords(CHotKeyRow::PriceTypeName(r.PriceType));
        // Base price and offset are two fields of the row but one text in the box, which
        // TakeValues splits with ParsePriceOffset.
        price = CHotKeyRow::ShownPriceField(FormatPriceOffset(r.Price, r.PriceOffset));
        stop = CHotKeyRow::ShownPriceField(FormatPriceOffset(r.StopPrice, r.StopOffset));
        mode = r.Mode;
        repeat = r.RepeatCount;
        priceInc = r.PriceInc;
        key = r.VirtualKey;
        modifiers = r.Modifiers;
    }

    OeMisc::ShowComboText(GetDlgItemAs<CComboBox>(IdcHkSide), side);
    OeMisc::ShowComboText(GetDlgItemAs<CComboBox>(IdcHkQuantity), quantity);
    OeMisc::ShowComboText(GetDlgItemAs<CComboBox>(IdcHkSymbol), symbol);
    OeMisc::ShowComboText(GetDlgItemAs<CComboBox>(IdcHkAccount), account);
    // A new row's "Default" is not forced into a list that lacks it, such as the Tif list of
    // account kind 'L'; only values from a stored row are added.
    const auto showList = [this](int id, const QString& text, quintptr data) {
        if (m_bAdding || !m_row)
            OeMisc::ShowComboText(GetDlgItemAs<CComboBox>(id), text);
        else
            ShowListText(GetDlgItemAs<CComboBox>(id), text, data);
    };
    showList(IdcHkDestination, destination, algo ? 1 : 0);
    showList(IdcHkTif, tif, 0);
    showList(IdcHkCurrency, currency, 0);
    OeMisc::ShowComboText(GetDlgItemAs<CComboBox>(IdcHkDisplayQty), display);
    // A stored mode outside the list falls back to entry 0, "Default".
    GetDlgItemAs<CComboBox>(IdcHkSendMode)
        ->SetCurSel(mode >= 0 && mode < GetDlgItemAs<CComboBox>(IdcHkSendMode)->GetCount() ? mode : 0);
    SetDlgItemText(IdcHkRepeatCount, QString::number(repeat));
    if (auto* inc = GetDlgItemAs<CDoubleEdit>(IdcHkPriceInc)) inc->SetValue(priceInc);
    SetDlgItemText(IdcHkName, name);
    m_hotKey.SetHotKey(key, key ? modifiers : 0);

    // The price decides which type list is needed, so that list is filled before the type is
    // shown. The peg test uses the local text because the price box is filled only at the end.
    const bool peg = price == PegText();
    FillPriceTypes(peg);
    if (!peg || !type.isEmpty())
        OeMisc::ShowComboText(GetDlgItemAs<CComboBox>(IdcHkPriceType), type); // a peg shows "Default"
    // Set before FillStrategies, which carries the box's text over for a plain destination. For an
    // algo destination it empties the box, hence the second attempt right after it.
    GetDlgItemAs<CComboBox>(IdcHkPreference)->SetWindowText(preference);
    FillStrategies(destination, algo);
    if (algo) OeMisc::ShowComboText(GetDlgItemAs<CComboBox>(IdcHkPreference), preference);
    ShowAlgoFields(algo);
    SetDlgItemText(IdcHkPrice, price);
    SetDlgItemText(IdcHkStopPrice, stop);
}

// ---------------------------------------------------------------- following the choices

bool CAddEditHotkeyDlg::IsCloseSide(const QString& side) const
{
    return side == CHotKeyTexts::GetHotkeyActionName(ActionClosePos) ||
           side == CHotKeyTexts::GetHotkeyActionName(ActionCloseHalf) ||
           side == CHotKeyTexts::GetHotkeyActionName(ActionCloseQuarter);
}

void CAddEditHotkeyDlg::UpdateSideColours()
{
    QComboBox* box = GetDlgItemAs<CComboBox>(IdcHkSide) ? GetDlgItemAs<CComboBox>(IdcHkSide)->GetComboBox() : nullptr;
    if (!box) return;
    const QColor back = SideColour(Text(IdcHkSide));
    // The whole box in the side's colour, white text; otherwise the system's colours.
    box->setStyleSheet(
        back.isValid()
            ? QStringLiteral(
                  "QComboBox { background-color: %1; color: white; border: 1px solid #808080; padding-left: 3px; }")
                  .arg(back.name())
            : QString());
}

void CAddEditHotkeyDlg::UpdateControls()
{
    if (!GetDlgItem(IdcHkSide)) return;
    // A close side takes no quantity from the user, and TakeValues stores 0 for it.
    GetDlgItem(IdcHkQuantity)->EnableWindow(!IsCloseSide(Text(IdcHkSide)));

    const bool swipe = Text(IdcHkDestination) == kSwipe;
    const QString price = Text(IdcHkPrice).trimmed();
    const bool peg = price == PegText();
    // The price "25.10" or "(Bid)" allows a type, an empty price does not, and with SWIPE even a
    // number does not. "Current" and the peg word need their own tests, as they may hold none of
    // the price characters.
    const bool typeEnabled = !swipe && (HasPriceCharacter(price) || price == CurrentText() || peg);
    GetDlgItem(IdcHkPriceType)->EnableWindow(typeEnabled);
    // TakeValues reads type and stop price without asking whether the boxes are enabled, so
    // leftovers must be emptied here. Each is cleared only when it holds something, which spares
    // needless changes on idle.
    if (!typeEnabled) {
        if (GetDlgItemAs<CComboBox>(IdcHkPriceType)->GetCurSel() >= 0)
            GetDlgItemAs<CComboBox>(IdcHkPriceType)->SetCurSel(-1);
        if (!GetDlgItemText(IdcHkStopPrice).isEmpty()) SetDlgItemText(IdcHkStopPrice, QString());
    }
    // Read after the clearing above, so a type just removed no longer enables the stop price.
    const QString type = Text(IdcHkPriceType);
    GetDlgItem(IdcHkStopPrice)->EnableWindow(!swipe && (IsStopLimitType(type) || peg));

    const bool trailing = TypeCode(type) == kTStp;
    // SWIPE takes precedence over a trailing stop for this label, and a peg does so for the next
    // one.
    const UINT priceLabel = swipe ? IdsHkLabelThruDelta : trailing ? IdsHkLabelTrailAmount : IdsHkLabelPrice;
    const UINT stopLabel = peg ? IdsHkLabelPegLimit : trailing ? IdsHkLabelTrailInc : IdsHkLabelStopLimit;
    const UINT typeLabel = peg ? IdsHkLabelPegType : IdsHkLabelPriceType;
    const struct {
        int id;
        UINT text;
    } labels[] = {{IdcHkPriceLabel, priceLabel}, {IdcHkStopLabel, stopLabel}, {IdcHkPriceTypeLabel, typeLabel}};
    for (const auto& l : labels) {
        const QString text = LoadResString(l.text);
        // Only a changed text is written, since this also runs on idle and would otherwise keep
        // setting the same labels.
        if (GetDlgItemText(l.id) != text) SetDlgItemText(l.id, text);
    }
}

void CAddEditHotkeyDlg::OnPriceTextChanged()
{
    FillPriceTypes(Text(IdcHkPrice).trimmed() == PegText());
    UpdateControls();
}

void CAddEditHotkeyDlg::OnDestinationSelected()
{
    CComboBox* dests = GetDlgItemAs<CComboBox>(IdcHkDestination);
    const int sel = dests->GetCurSel();
    const QString dest = Text(IdcHkDestination);
    if (dest == kSwipe) {
        GetDlgItemAs<CComboBox>(IdcHkPriceType)->SetCurSel(-1);
        SetDlgItemText(IdcHkStopPrice, QString());
    }
    // The item data decides, not the star; a text without a selected entry counts as a plain
    // destination.
    const bool algo = sel >= 0 && dests->GetItemData(sel) != 0;
    FillStrategies(dest, algo);
    ShowAlgoFields(algo);
    UpdateControls();
}

void CAddEditHotkeyDlg::OnPriceTypeSelected()
{
    const QString type = Text(IdcHkPriceType);
    if (!IsStopLimitType(type)) SetDlgItemText(IdcHkStopPrice, QString());
    GetDlgItem(IdcHkStopPrice)->EnableWindow(IsStopLimitType(type));
    // This has the last word on the stop price box: for a peg type such as "Mid Market" the line
    // above disables it, and this call enables it again for the peg limit.
    UpdateControls();
}

bool CAddEditHotkeyDlg::PreTranslateMessage(MSG* pMsg)
{
    // Tab is not taken, so it still moves the focus in this dialog. The call precedes the base
    // class so that Esc can become a hot key instead of closing the dialog.
    if (TakeUntranslatedHotKey(m_hotKey, pMsg, false)) return true;
    return CDialog::PreTranslateMessage(pMsg);
}

// ---------------------------------------------------------------- values out

bool CAddEditHotkeyDlg::Refuse(UINT textId, int focusId)
{
    // TakeValues returns this result as its own, so OnOK relies on it being false.
    return WarnAndFocus(LoadResString(textId), LoadResString(IdsHkAddEditCaption), focusId);
}

bool CAddEditHotkeyDlg::TakeValues()
{
    // An empty increment means 0, and that is written into the box before the box is read.
    if (GetDlgItemText(IdcHkPriceInc).trimmed().isEmpty()) SetDlgItemText(IdcHkPriceInc, QStringLiteral("0"));
    // The values are gathered in a local and reach m_values only at the very end, so a refusal
    // part way leaves neither m_values nor the row half changed.
    CValues v;
    if (!OeMisc::ReadDoubleItem(*this, IdcHkPriceInc, v.priceInc)) return false;
    if (!OeMisc::ReadIntItem(*this, IdcHkRepeatCount, v.repeatCount)) return false;
    const QString def = DefaultText();
    const QString cur = CurrentText();

    const QString side = Text(IdcHkSide);
    v.action = CHotKeyTexts::ParseHotkeyActionName(side);
    // The words are compared in the language shown, before QuantityOf gets whatever is left.
    const QString quantity = Text(IdcHkQuantity).trimmed();
    if (IsCloseSide(side))
        v.quantity = 0;
    else if (quantity == def)
        v.quantity = CHotKeyRow::QtyDefault;
    else if (quantity == cur)
        v.quantity = CHotKeyRow::QtyCurrent;
    else if (quantity == LoadResString(IdsHkQtyOpenPos))
        v.quantity = CHotKeyRow::QtyOpenPos;
    else if (quantity == LoadResString(IdsHkQtyHalfPos))
        v.quantity = CHotKeyRow::QtyHalfPos;
    else if (quantity == LoadResString(IdsHkQtyQuarterPos))
        v.quantity = CHotKeyRow::QtyQuarterPos;
    else
        v.quantity = OePage::QuantityOf(quantity);

    const QString display = Text(IdcHkDisplayQty).trimmed();
    if (display == def)
        v.displayQty = CHotKeyRow::DisplayDefault;
    else if (display == cur)
        v.displayQty = CHotKeyRow::DisplayCurrent;
    else if (display == LoadResString(IdsHkDisplayOrderQty))
        v.displayQty = CHotKeyRow::DisplayOrderQty;
    else
        v.displayQty = OePage::QuantityOf(display);

    const QString destination = Text(IdcHkDestination);
    const QString price = Text(IdcHkPrice).trimmed();
    if (price == LoadResString(IDS_PRICE_NO_DELTA) && destination != kSwipe)
        return Refuse(IdsHkNoDeltaOnlySwipe, IdcHkPrice);
    ParsePriceOffset(price, v.price, v.priceOffset);
    // The hot-key file keeps the codes of the field and price words, whatever the language shown.
    v.price = CHotKeyRow::PriceFieldCode(v.price);

    QString preference = Text(IdcHkPreference).trimmed();
    v.account = Text(IdcHkAccount);
    if (destination == kBest) {
        if (!preference.isEmpty()) return Refuse(IdsHkBestNoPreference, IdcHkPreference);
        // The account is still the shown text here, which is why it can be compared with the shown
        // "Default"; its conversion to a code has to come after this check.
        if (v.account == def) return Refuse(IdsHkBestNoDefaultAccount, IdcHkAccount);
    }
    ParsePriceOffset(Text(IdcHkStopPrice).trimmed(), v.stopPrice, v.stopOffset);
    v.stopPrice = CHotKeyRow::PriceFieldCode(v.stopPrice);

    v.algo = destination.contains(u'*');
    // For an algo destination the preference box holds the strategy, so it may not be empty.
    if (v.algo && preference.isEmpty()) return Refuse(IdsHkStrategyRequired, IdcHkPreference);
    // "Current" is spared because FieldWordCode has to recognise it in its shown form.
    if (preference != cur) preference = preference.toUpper();
    v.preference = CHotKeyRow::FieldWordCode(preference);

    // Both ends are accepted: 1 and 100 pass, 0 and 101 are refused.
    if (GetDlgItem(IdcHkRepeatCount)->IsWindowEnabled() && (v.repeatCount < 1 || v.repeatCount > 100))
        return Refuse(IdsHkRepeatRange, IdcHkRepeatCount);

    m_hotKey.GetHotKey(v.key, v.modifiers);
    // An order hot key needs a key, unlike a special one, whose editor accepts none.
    if (v.key == 0) return Refuse(IdsHkEnterKey, IdcHkKey);
    const bool adding = m_bAdding || !m_row;
    // A new row's key is always looked up, an edited row's only if key or modifiers differ,
    // because IsKeyUsed cannot be told to leave the row itself out. Changing F5 to Ctrl+F5 changes
    // only the modifiers and is still looked up.
    if ((adding || v.key != m_row->VirtualKey || v.modifiers != m_row->Modifiers) &&
        m_page.IsKeyUsed(v.key, v.modifiers))
        return Refuse(IdsHkKeyExists, IdcHkKey);
    v.name = GetDlgItemText(IdcHkName);
    // An empty name is not looked up, so several rows may go without one.
    if (!v.name.isEmpty() && (adding || v.name != m_row->Name) && m_page.IsNameUsed(v.name))
        return Refuse(IdsHkNameExists, IdcHkName);

    v.symbol = CHotKeyRow::FieldWordCode(Text(IdcHkSymbol));
    v.account = CHotKeyRow::FieldWordCode(v.account);
    // "XYZ*" is stored as "XYZ"; that it was an algo destination is kept in v.algo alone.
    v.destination = CHotKeyRow::FieldWordCode(destination.section(u'*', 0, 0));
    v.tif = TifCodeOfShown(CHotKeyRow::FieldWordCode(Text(IdcHkTif)));
    v.currency = GetDlgItem(IdcHkCurrency)->IsWindowEnabled() ? CHotKeyRow::FieldWordCode(Text(IdcHkCurrency)) : QString();
    v.priceType = CHotKeyRow::PriceTypeFromName(TypeCode(Text(IdcHkPriceType)));
    // No selection is -1, which becomes entry 0, "Default".
    v.mode = std::max(0, GetDlgItemAs<CComboBox>(IdcHkSendMode)->GetCurSel());
    if (!GetDlgItem(IdcHkDisplayQty)->IsWindowEnabled()) v.displayQty = 0;
    if (!GetDlgItem(IdcHkPriceInc)->IsWindowEnabled()) v.priceInc = 0;
    m_values = v;
    return true;
}

void CAddEditHotkeyDlg::StoreInto(CHotKeyRow& row) const
{
    // Only what the dialog edits is copied; the row's Type and NewFormat stay as they are, so OnOK
    // sets them itself for a new row. Call this only after TakeValues has succeeded, since
    // m_values is filled there.
    const CValues& v = m_values;
    row.VirtualKey = v.key;
    row.Modifiers = v.modifiers;
    row.Action = v.action;
    row.Quantity = v.quantity;
    row.DisplayQty = v.displayQty;
    row.Symbol = v.symbol;
    row.Price = v.price;
    row.StopPrice = v.stopPrice;
    row.Destination = v.destination;
    row.Account = v.account;
    row.Tif = v.tif;
    row.Currency = v.currency;
    row.PriceType = v.priceType;
    row.Mode = v.mode;
    row.PriceOffset = v.priceOffset;
    row.StopOffset = v.stopOffset;
    row.PriceInc = v.priceInc;
    row.Preference = v.preference;
    row.Name = v.name;
    row.RepeatCount = v.repeatCount;
    row.IsAlgo = v.algo;
}

void CAddEditHotkeyDlg::OnOK()
{
    if (!TakeValues()) return;
    // Editing writes straight into the caller's row and ends the dialog.
    if (!m_bAdding && m_row) {
        StoreInto(*m_row);
        EndDialog(IDOK);
        return;
    }
    CHotKeyRow row;
    row.NewFormat = true;
    row.Type = CHotKeyRow::TypeOrder;
    StoreInto(row); // command id 0: the page numbers the row when it saves
    m_page.AddRowToList(row);
    m_page.SortList();
    // This path has no EndDialog: the boxes keep their contents, so a similar hot key can be
    // entered by changing just what differs.
    GotoDlgCtrl(GetDlgItem(IdcHkSide));
}
