/*
 * Lays out the strategy panel as a child dialog from the engine's control tables and moves values
 * between its widgets and m_values. The constructor settles the values, the shown controls and the
 * list codes; CreatePanel then builds the template in memory, and OnInitDialog wires the widgets
 * and loads the defaults. Input flows from the widgets through Values and Exchange into m_values,
 * and back through ShowValues and ShowEnabled. m_shown says which controls the window has,
 * m_values.enabled which of them count now. m_exchangeReported lets a Validate that follows Apply
 * skip a message the trader has already seen.
 */
#include "windows/algo/AlgoOePanelDlg.h"

#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>

#include "core/cache/AlgoStrat.h"
#include "app/settings/SettingsStore.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryWindowOps.h"
#include "core/global/SharedObjects.h"
#include "platform/ResTemplates.h"
#include "platform/VirtualKeys.h"
#include "platform/WallClock.h"
#include "platform/Resources.h"
#include "controls/PageUtil.h"
#include "platformgui/Button.h"
#include "platformgui/DoubleEdit.h"
#include "platformgui/ComboBox.h"
#include "platformgui/DateTimeCtrl.h"
#include "platformgui/Edit.h"
#include "platformgui/MessageBox.h"
#include "platformgui/UpDown.h"
#include "platform/UserNumber.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "windows/algo/AlgoOeIds.h"
#include "windows/algo/AlgoOePanelIds.h"
#include "windows/algo/AlgoOeWindowIds.h"

using namespace AlgoOeIds;

namespace {

// One English text and the resource string shown in its place. The English text is the lookup key,
// so it must match the engine's spelling exactly.
struct TextRow {
    const char* english;
    UINT id;
};

// Keyed by the labels of the control tables and by the replacements LabelOf makes. A label without
// a row here still works but appears in English.
const TextRow kLabels[] = {
    {"Start Time", IdsAlgoOeLblStartTime},
    {"End Time", IdsAlgoOeLblEndTime},
    {"Min % Volume", IdsAlgoOeLblMinPctVolume},
    {"Max % Volume", IdsAlgoOeLblMaxPctVolume},
    {"Target % Volume", IdsAlgoOeLblTargetPctVolume},
    {"Speed Price", IdsAlgoOeLblSpeedPrice},
    {"Speed Target %", IdsAlgoOeLblSpeedTargetPct},
    {"GetDone Price", IdsAlgoOeLblGetDonePrice},
    {"Display Quantity", IdsAlgoOeLblDisplayQuantity},
    {"Min Cross Qty", IdsAlgoOeLblMinCrossQty},
    {"Peg Offset", IdsAlgoOeLblPegOffset},
    {"Discretion Offset", IdsAlgoOeLblDiscretionOffset},
    {"Urgency", IdsAlgoOeLblUrgency},
    {"Scaling", IdsAlgoOeLblScaling},
    {"Cross Limit Price", IdsAlgoOeLblCrossLimitPrice},
    {"Mode", IdsAlgoOeLblMode},
    {"Auction Part", IdsAlgoOeLblAuctionPart},
    {"Directed Venue", IdsAlgoOeLblDirectedVenue},
    {"Settlement Type", IdsAlgoOeLblSettlementType},
    {"Custom", IdsAlgoOeLblCustom},
    {"Pre-Open Included", IdsAlgoOeLblPreOpenIncluded},
    {"Instinct X Only", IdsAlgoOeLblInstinctXOnly},
    {"Allow Post", IdsAlgoOeLblAllowPost},
    {"Peg Difference", IdsAlgoOeLblPegDifference},
    {"Price Discretion", IdsAlgoOeLblPriceDiscretion},
    {"Peg To", IdsAlgoOeLblPegTo},
    {"MLXN Only", IdsAlgoOeLblMLXNOnly},
    {"OPG", IdsAlgoOeLblOPG},
    {"CLO", IdsAlgoOeLblCLO},
    {"I Would Price", IdsAlgoOeLblIWouldPrice},
    {"Buy Back", IdsAlgoOeLblBuyBack},
    {"Min Quantity", IdsAlgoOeLblMinQuantity},
    {"Max Floor", IdsAlgoOeLblMaxFloor},
    {"Lower Target % Vol", IdsAlgoOeLblLowerTargetPctVol},
    {"Upper Target % Vol", IdsAlgoOeLblUpperTargetPctVol},
    {"Lower Price", IdsAlgoOeLblLowerPrice},
    {"Upper Price", IdsAlgoOeLblUpperPrice},
    {"Target% for Auction", IdsAlgoOeLblTargetPctForAuction},
    {"Strategy Config", IdsAlgoOeLblStrategyConfig},
    {"Would-If Price", IdsAlgoOeLblWouldIfPrice},
    {"Single fill when done", IdsAlgoOeLblSingleFillWhenDone},
    {"Exclude block trades", IdsAlgoOeLblExcludeBlockTrades},
    {"Volume Cap %", IdsAlgoOeLblVolumeCapPct},
    {"I Would Value", IdsAlgoOeLblIWouldValue},
    {"I Would unit", IdsAlgoOeLblIWouldUnit},
    {"I Would %", IdsAlgoOeLblIWouldPct},
    {"Posit Mktplace", IdsAlgoOeLblPositMktplace},
    {"MOO Part", IdsAlgoOeLblMOOPart},
    {"MOC Part", IdsAlgoOeLblMOCPart},
    {"Auction Vol %", IdsAlgoOeLblAuctionVolPct},
    {"Min Qty First", IdsAlgoOeLblMinQtyFirst},
    {"Finish-Up Qty", IdsAlgoOeLblFinishUpQty},
    {"Auction Only", IdsAlgoOeLblAuctionOnly},
    {"Must Finish", IdsAlgoOeLblMustFinish},
    {"IAL Index", IdsAlgoOeLblIALIndex},
    {"IAL Start", IdsAlgoOeLblIALStart},
    {"IAL Offset", IdsAlgoOeLblIALOffset},
    {"IAL Offset unit", IdsAlgoOeLblIALOffsetUnit},
    {"Residuals Risk", IdsAlgoOeLblResidualsRisk},
    {"Cash Constraints", IdsAlgoOeLblCashConstraints},
    {"Max Buy Imb %", IdsAlgoOeLblMaxBuyImbPct},
    {"Max Sell Imb %", IdsAlgoOeLblMaxSellImbPct},
    {"Reference Price", IdsAlgoOeLblReferencePrice},
    {"Open Part", IdsAlgoOeLblOpenPart},
    {"Open Qty", IdsAlgoOeLblOpenQty},
    {"Close Part", IdsAlgoOeLblClosePart},
    {"Close Qty", IdsAlgoOeLblCloseQty},
    {"Cleanup Type", IdsAlgoOeLblCleanupType},
    {"Cleanup Qty", IdsAlgoOeLblCleanupQty},
    {"Post Qty", IdsAlgoOeLblPostQty},
    {"Refill Qty", IdsAlgoOeLblRefillQty},
    {"Block Limit", IdsAlgoOeLblBlockLimit},
    {"Aggression", IdsAlgoOeLblAggression},
    {"Tracking", IdsAlgoOeLblTracking},
};

// Keyed by the codes of the list items. The code is what the values hold and the resource text is
// only what the list shows, so changing a key here cuts that code off from its translation.
const TextRow kWords[] = {
    {"Low", IdsAlgoOeWordLow},
    {"Medium", IdsAlgoOeWordMedium},
    {"High", IdsAlgoOeWordHigh},
    {"Start Earlier", IdsAlgoOeWordStartEarlier},
    {"Standard", IdsAlgoOeWordStandard},
    {"Start Later", IdsAlgoOeWordStartLater},
    {"Neutral", IdsAlgoOeWordNeutral},
    {"Reversion", IdsAlgoOeWordReversion},
    {"Momentum", IdsAlgoOeWordMomentum},
    {"Block", IdsAlgoOeWordBlock},
    {"Targeted", IdsAlgoOeWordTargeted},
    {"Regular", IdsAlgoOeWordRegular},
    {"Cash", IdsAlgoOeWordCash},
    {"On Open", IdsAlgoOeWordOnOpen},
    {"Close Included", IdsAlgoOeWordCloseIncluded},
    {"MOC Only", IdsAlgoOeWordMOCOnly},
    {"None", IdsAlgoOeWordNone},
    {"On Close", IdsAlgoOeWordOnClose},
    {"Both", IdsAlgoOeWordBoth},
    {"Super Passive", IdsAlgoOeWordSuperPassive},
    {"Passive", IdsAlgoOeWordPassive},
    {"Moderate", IdsAlgoOeWordModerate},
    {"Aggressive", IdsAlgoOeWordAggressive},
    {"Super Aggressive", IdsAlgoOeWordSuperAggressive},
    {"Order Qty", IdsAlgoOeWordOrderQty},
    {"No", IdsAlgoOeWordNo},
    {"Optimal", IdsAlgoOeWordOptimal},
    {"Off", IdsAlgoOeWordOff},
    {"On", IdsAlgoOeWordOn},
    {"In Line", IdsAlgoOeWordInLine},
    {"All Residuals", IdsAlgoOeWordAllResiduals},
    {"Zero", IdsAlgoOeWordZero},
    {"Extreme", IdsAlgoOeWordExtreme},
    {"Peg Market", IdsAlgoOeWordPegMarket},
    {"Peg Mid", IdsAlgoOeWordPegMid},
    {"Disabled", IdsAlgoOeWordDisabled},
    {"Country", IdsAlgoOeWordCountry},
    {"Sector", IdsAlgoOeWordSector},
    {"Arrival", IdsAlgoOeWordArrival},
    {"Open", IdsAlgoOeWordOpen},
    {"Previous Close", IdsAlgoOeWordPreviousClose},
    {"Today", IdsAlgoOeWordToday},
    {"Min total risk", IdsAlgoOeWordMinTotalRisk},
    {"Min cash risk", IdsAlgoOeWordMinCashRisk},
    {"Min beta risk", IdsAlgoOeWordMinBetaRisk},
    {"Ratio Neutral", IdsAlgoOeWordRatioNeutral},
    {"Cash Neutral", IdsAlgoOeWordCashNeutral},
    {"Y", IdsAlgoOeWordY},
    {"N", IdsAlgoOeWordN},
};

// Linear search with an exact, case-sensitive match. A text without a row comes back unchanged,
// which lets numbers and other untranslated items pass through.
QString TextOf(const TextRow* begin, const TextRow* end, const QString& english)
{
    for (const TextRow* r = begin; r != end; ++r)
        if (english == QLatin1String(r->english)) return LoadResString(r->id);
    return english;
}

// "093000" as "09:30:00" and back; a text that is no time reads as midnight.
QString TimeText(const QString& hms)
{
    // Only a six-character code can be split into pairs; anything else is shown as it stands.
    if (hms.size() != 6) return hms;
    return hms.left(2) + u':' + hms.mid(2, 2) + u':' + hms.right(2);
}
QString TimeCode(const QString& text)
{
    // Keeps the digits and drops the separators. "09:30" becomes "0930", gets seconds added and
    // returns "093000"; "9:30" leaves three digits and returns "000000".
    QString digits;
    for (QChar c : text)
        if (c.isDigit()) digits += c;
    if (digits.size() == 4) digits += QStringLiteral("00");
    return digits.size() == 6 ? digits : QStringLiteral("000000");
}

// A number field's text read as its kind reads it: empty is 0 (an empty field counts as 0), a
// whole number for an integer field, a decimal number for a decimal one.
bool ReadsAsNumber(AlgoOeKind kind, const QString& text)
{
    // Digits with an optional sign. The thousands commas are removed before the match, so "1,200"
    // passes as 1200 while "12.5" fails for an integer field.
    static const QRegularExpression whole(QStringLiteral("^[-+]?\\d+$"));
    QString t = text.trimmed();
    if (t.isEmpty()) return true;
    if (kind == AlgoOeKind::Int) return whole.match(t.remove(u',')).hasMatch();
    double value = 0;
    return UserNumber::Read(t, value);
}

// The panel's grid in dialog units: two columns of a label and its control.
constexpr int kRowHeight = 15;
constexpr int kLabelWidth = 62;
constexpr int kFieldWidth = 78;
// A label of 62 and a field of 78 fill 140 units, which leaves a gap of 8 before the second
// column.
constexpr int kColumnWidth = 148;
// Taken out of the field's own width, so a field with a spin is 68 wide and still ends in line
// with the others.
constexpr int kSpinWidth = 10;
// A spin's id: its field's, moved past the panel's own ids.
constexpr int kSpinIdOffset = 20000;

// Fields that show 0 as "0" (the others show it empty).
bool ShowsZero(AlgoPanel panel, int id)
{
    // These ids count only on the Baml panel; the same number on another panel shows 0 as empty.
    // ShowValues and ClearZeroEdits both ask here, so a zero that one displays is not wiped by the
    // other.
    return panel == AlgoPanel::Baml && (id == 1208 || id == 1366 || id == 1355);
}

} // namespace

CAlgoOePanelDlg::CAlgoOePanelDlg(const QString& broker, const QString& strategy, bool changing)
{
    // The price fields step by the order-entry price step the panel was built with.
    if (const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore()) m_priceInc = store->m_PriceInc;
    // The changing flag goes in before the refresh, so the enabling rules run with it already set.
    m_values = MakeAlgoOeValues(broker, strategy);
    m_values.changing = changing;
    RefreshAlgoOeEnabled(m_values);
    // The layout is fixed here for the panel's life. The rules may later disable one of these
    // controls, but it stays in its place, greyed.
    m_shown = AlgoOeTemplateControls(broker, strategy);
    // Covers the lists of the whole panel, shown or not. The position of a code here is also its
    // index in the combo box, because OnInitDialog adds the items in this order and the template
    // asks for no sorting.
    for (const AlgoOeControl& c : AlgoOeControls(AlgoPanelOf(broker)))
        if (c.kind == AlgoOeKind::List || c.kind == AlgoOeKind::Combo)
            m_codes.insert(c.id, AlgoOeListItems(broker, strategy, c.id));
    // The decimal fields take no more decimals than they keep, and a minus only where they may go negative.
    m_placed = std::make_unique<PageUtil::CPlacedControls>();
    // Placed before the dialog is created, so that OnInitDialog finds a CDoubleEdit under these
    // ids and can set its decimals and step.
    for (const AlgoOeControl& c : AlgoOeControls(AlgoPanelOf(broker)))
        if (m_shown.contains(c.id) && AlgoOeEditFormOf(AlgoPanelOf(broker), c.id))
            m_placed->Place<CDoubleEdit>(this, c.id);
}

// Defined here because destroying the unique_ptr needs the complete type of
// PageUtil::CPlacedControls.
CAlgoOePanelDlg::~CAlgoOePanelDlg() = default;

// The display text of a list code, or the code itself when it has no translation. WordCode is the
// way back.
QString CAlgoOePanelDlg::WordText(const QString& code)
{
    return TextOf(std::begin(kWords), std::end(kWords), code);
}

// Translates each code of this one list and compares the result with the shown text; the first
// match wins. Text typed into a combo that matches no item is returned as typed, so a free
// quantity survives the round trip.
QString CAlgoOePanelDlg::WordCode(const QString& text, const QStringList& codes)
{
    for (const QString& code : codes)
        if (WordText(code) == text) return code;
    return text;
}

// Some Baml ids carry a different meaning per template, so the English label is replaced first and
// translated afterwards. Control 1355 reads "Discretion Offset" under template 658 and "Price
// Discretion" under the other Baml templates.
QString CAlgoOePanelDlg::LabelOf(const AlgoOeControl& control) const
{
    QString english = QLatin1String(control.label);
    if (AlgoPanelOf(m_values.broker) == AlgoPanel::Baml) {
        const bool sma = AlgoTemplateOf(m_values.broker, m_values.strategy) == 658;
        const bool seeker = AlgoTemplateOf(m_values.broker, m_values.strategy) == 654;
        switch (control.id) {
        case 1355: english = sma ? QStringLiteral("Discretion Offset") : QStringLiteral("Price Discretion"); break;
        case 1366: english = sma ? QStringLiteral("Peg Offset") : QStringLiteral("Peg Difference"); break;
        case 1459: english = sma ? QStringLiteral("Peg To") : QStringLiteral("Cross Limit Price"); break;
        case 1027: english = seeker ? QStringLiteral("Instinct X Only") : QStringLiteral("MLXN Only"); break;
        default: break;
        }
    }
    return TextOf(std::begin(kLabels), std::end(kLabels), english);
}

// Needs only m_values and m_shown, so it can run before any window exists. Each shown control
// takes the next free cell, filled left to right and then down.
CDialogTemplate CAlgoOePanelDlg::BuildTemplate() const
{
    CDialogTemplate t;
    CDialogTemplate view;
    // Dialog units depend on the font, so the panel borrows the font of the order-entry view to
    // keep the same scale. If that resource cannot be loaded, the template keeps its own defaults.
    if (LoadResDialog(AlgoOeWindowIds::IddAlgoOeView, view)) {
        t.pointSize = view.pointSize;
        t.weight = view.weight;
        t.charset = view.charset;
        t.faceName = view.faceName;
    }
    // DS_CONTROL together with WS_EX_CONTROLPARENT lets the Tab key move from the parent dialog
    // into the panel's controls and out again. WS_VISIBLE is left out, so CreatePanel must show
    // the window.
    t.style = WS_CHILD | DS_CONTROL | DS_SETFONT;
    t.exStyle = WS_EX_CONTROLPARENT;
    t.cx = 2 * kColumnWidth;
    int slot = 0;
    for (const AlgoOeControl& c : AlgoOeControls(AlgoPanelOf(m_values.broker))) {
        // Skipped before the slot is counted, so controls outside the template leave no holes in
        // the grid.
        if (!m_shown.contains(c.id)) continue;
        // Even slots go left and odd ones right. Slot 3 lands at x = 2 + 148 = 150 and y = 2 + 15
        // = 17.
        const qint16 x = qint16(2 + (slot % 2) * kColumnWidth);
        const qint16 y = qint16(2 + (slot / 2) * kRowHeight);
        ++slot;
        if (c.kind == AlgoOeKind::Time) {
            // A time picker with its arrows.
            t.items.append({SS_LEFT | WS_CHILD | WS_VISIBLE, 0, -1, x, qint16(y + 2), kLabelWidth, 10,
                            QStringLiteral("Static"), LabelOf(c)});
            t.items.append({WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, c.id, qint16(x + kLabelWidth), y, kFieldWidth, 13,
                            QStringLiteral("SysDateTimePick32"), QString()});
            continue;
        }
        // A check box carries its own label, so it gets no static text and spans both the label
        // and the field width.
        if (c.kind == AlgoOeKind::Check) {
            t.items.append({BS_AUTOCHECKBOX | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, c.id, x, y,
                            qint16(kLabelWidth + kFieldWidth), 12, QStringLiteral("Button"), LabelOf(c)});
            continue;
        }
        // The id -1 marks a text that is not looked up later. It sits 2 units lower than the field
        // so that it lines up with the text inside the field's border.
        t.items.append({SS_LEFT | WS_CHILD | WS_VISIBLE, 0, -1, x, qint16(y + 2), kLabelWidth, 10,
                        QStringLiteral("Static"), LabelOf(c)});
        const qint16 fx = qint16(x + kLabelWidth);
        switch (c.kind) {
        case AlgoOeKind::List:
        case AlgoOeKind::Combo:
            // The height of 140 is that of the dropped-down list; the closed box takes its height
            // from the font.
            t.items.append({quint32(c.kind == AlgoOeKind::List ? CBS_DROPDOWNLIST : CBS_DROPDOWN) | WS_VSCROLL |
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                            0, c.id, fx, y, kFieldWidth, 140, QStringLiteral("ComboBox"), QString()});
            break;
        default: {
            const bool spin = HasAlgoOeSpin(AlgoPanelOf(m_values.broker), c.id);
            const qint16 width = qint16(spin ? kFieldWidth - kSpinWidth : kFieldWidth);
            // ES_NUMBER refuses other characters as they are typed. Fields without it are checked
            // later, when Exchange reads them.
            const quint32 digits = IsAlgoOeDigitsOnly(AlgoPanelOf(m_values.broker), c.id) ? ES_NUMBER : 0;
            t.items.append({ES_AUTOHSCROLL | digits | WS_BORDER | WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, c.id, fx, y,
                            width, 13, QStringLiteral("Edit"), QString()});
            // The spin has no buddy style and so does not write to the field itself. Its id leads
            // back to the field: the spin of a field 1208 would be 21208, and OnNotify subtracts
            // the offset again.
            if (spin)
                t.items.append({WS_CHILD | WS_VISIBLE, 0, c.id + kSpinIdOffset, qint16(fx + width), y, kSpinWidth, 13,
                                QStringLiteral("msctls_updown32"), QString()});
            break;
        }
        }
    }
    // Rounds up to whole rows: five controls need three rows, so the height is 4 + 3 * 15 = 49.
    t.cy = qint16(4 + ((slot + 1) / 2) * kRowHeight);
    return t;
}

// Returns false when the window cannot be created. On success rect replaces the template's size,
// and the panel is shown without activation so that the trader's active window stays as it is.
bool CAlgoOePanelDlg::CreatePanel(CWnd* parent, const QRect& rect)
{
    if (!CreateIndirect(BuildTemplate(), parent)) return false;
    MoveWindow(rect);
    ShowWindow(SW_SHOWNOACTIVATE);
    return true;
}

// The lists must be filled and the edits and pickers set up before LoadDefaults at the end,
// because showing a value selects an item by index and writes into those widgets.
bool CAlgoOePanelDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (auto it = m_codes.cbegin(); it != m_codes.cend(); ++it) {
        // m_codes also holds lists the template leaves out; these have no window and are skipped.
        CComboBox* combo = GetDlgItemAs<CComboBox>(UINT(it.key()));
        if (!combo) continue;
        for (const QString& code : it.value())
            combo->AddString(WordText(code));
        const int id = it.key();
        // The id is captured by value, since the handler runs long after the loop's iterator is
        // gone.
        MapNotify(UINT(id), CBN_SELCHANGE, [this, id] { OnListChanged(id); });
    }
    // A check box can drive other controls just as a list can, so its click takes the same path.
    for (const AlgoOeControl& c : AlgoOeControls(AlgoPanelOf(m_values.broker)))
        if (c.kind == AlgoOeKind::Check && m_shown.contains(c.id)) {
            const int id = c.id;
            MapCommand(UINT(id), [this, id] { OnListChanged(id); });
        }
    for (const AlgoOeControl& c : AlgoOeControls(AlgoPanelOf(m_values.broker)))
        if (auto* edit = GetDlgItemAs<CDoubleEdit>(UINT(c.id))) {
            const std::optional<AlgoOeEditForm> form = AlgoOeEditFormOf(AlgoPanelOf(m_values.broker), c.id);
            if (!form) continue;
            edit->SetDecimals(form->decimals);
            edit->SetAllowNegative(form->negatives);
            // Up and Down step a price as its spin does; a percentage by one.
            const std::optional<QString> stepped =
                StepAlgoOeField(AlgoPanelOf(m_values.broker), c.id, QStringLiteral("0"), 1, m_priceInc);
            // Stepping "0" up once yields the step itself: a result of "0.05" makes the edit step
            // by 0.05. A result of 1 or more, a field without decimals or one without a spin falls
            // back to 1.
            edit->SetStep(stepped && form->decimals > 0 && stepped->toDouble() < 1 ? stepped->toDouble() : 1.0);
        }
    for (const AlgoOeControl& c : AlgoOeControls(AlgoPanelOf(m_values.broker)))
        if (auto* picker = c.kind == AlgoOeKind::Time ? GetDlgItemAs<CDateTimeCtrl>(UINT(c.id)) : nullptr)
            picker->SetFormat(QStringLiteral("HH:mm:ss"));
    // The spins only step: a wide range with the position in its middle reports either direction.
    for (const AlgoOeControl& c : AlgoOeControls(AlgoPanelOf(m_values.broker)))
        if (auto* spin = m_shown.contains(c.id) ? GetDlgItemAs<CSpinButtonCtrl>(UINT(c.id + kSpinIdOffset)) : nullptr) {
            // The range runs upwards from 0, so the up arrow reports a positive iDelta, which
            // StepField takes as a step up.
            spin->SetRange32(0, 32767);
            spin->SetPos32(16383);
        }
    LoadDefaults();
    // False tells the dialog manager not to set the focus, so opening a panel does not pull it
    // away from the view.
    return false;
}

// Catches the arrow clicks of the spins, recognised by an id above the offset; other notifications
// go to the base class. The result 0 accepts the spin's own move.
bool CAlgoOePanelDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr && hdr->code == UDN_DELTAPOS && int(hdr->idFrom) > kSpinIdOffset) {
        StepField(int(hdr->idFrom) - kSpinIdOffset, reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        if (pResult) *pResult = 0;
        return true;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

// Gives the Combo fields their stepping by the Up and Down keys, which would otherwise move
// through the list's items. List fields keep the normal key behaviour.
bool CAlgoOePanelDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN)) {
        CWnd* target = CWnd::FromHandle(pMsg->hwnd);
        const QWidget* typed = target ? target->GetWidget() : nullptr;
        for (const AlgoOeControl& c : AlgoOeControls(AlgoPanelOf(m_values.broker))) {
            if (c.kind != AlgoOeKind::Combo || !m_shown.contains(c.id)) continue;
            CWnd* combo = GetDlgItem(UINT(c.id));
            const QWidget* w = combo ? combo->GetWidget() : nullptr;
            // The key may arrive at the edit inside the combo box and not at the combo itself, so
            // a child of the combo counts as well.
            if (!w || !typed || (w != typed && !w->isAncestorOf(typed))) continue;
            // When the field is disabled or has no step, StepField returns false and the key goes
            // on to its usual handling.
            if (StepField(c.id, pMsg->wParam == VK_UP ? 1 : -1)) return true;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// Shared by the spins and the arrow keys. It works on the text now in the window, typed or not,
// and leaves m_values alone until the next Exchange. False means that nothing was changed.
bool CAlgoOePanelDlg::StepField(int id, int delta)
{
    CWnd* field = m_values.On(id) ? GetDlgItem(UINT(id)) : nullptr;
    if (!field) return false;
    const std::optional<QString> next =
        StepAlgoOeField(AlgoPanelOf(m_values.broker), id, field->GetWindowText(), delta, m_priceInc);
    if (!next) return false;
    field->SetWindowText(*next);
    // Selects the whole new text in a plain edit, so that the next typed digit replaces it.
    if (!dynamic_cast<CComboBox*>(field)) field->SendMessage(EM_SETSEL, 0, -1);
    return true;
}

// Reads the widgets into a copy and leaves m_values untouched. Numbers are taken as raw text,
// valid or not; Exchange does the checking. A control without a window keeps its stored value.
CAlgoOeValues CAlgoOePanelDlg::Values(const QString& priceText) const
{
    CAlgoOeValues v = m_values;
    v.priceText = priceText;
    for (const AlgoOeControl& c : AlgoOeControls(AlgoPanelOf(v.broker))) {
        if (!m_shown.contains(c.id)) continue;
        CWnd* w = GetDlgItem(UINT(c.id));
        if (!w) continue;
        switch (c.kind) {
        case AlgoOeKind::Check: {
            auto* box = dynamic_cast<CButton*>(w);
            v.Set(c.id, QString::number(box && box->GetCheck() ? 1 : 0));
            break;
        }
        case AlgoOeKind::Time:
            if (auto* picker = dynamic_cast<CDateTimeCtrl*>(w))
                v.Set(c.id, picker->GetTime().time().toString(QStringLiteral("HHmmss")));
            else
                v.Set(c.id, TimeCode(w->GetWindowText()));
            break;
        case AlgoOeKind::List:
        // The window shows translated words, but the engine's rules compare codes, so the text is
        // turned back here.
        case AlgoOeKind::Combo: v.Set(c.id, WordCode(w->GetWindowText().trimmed(), m_codes.value(c.id))); break;
        default: v.Set(c.id, w->GetWindowText()); break;
        }
    }
    // The copy came with the old enabled set, while the values just read may enable or disable
    // other controls.
    RefreshAlgoOeEnabled(v);
    return v;
}

// Reads the panel and stores the result in m_values.values. The enabled set and the price text go
// only into the returned copy, so callers that need them in m_values must update them. With report
// false a bad number is handled silently, as suits changes made while the trader is still typing.
CAlgoOeValues CAlgoOePanelDlg::Exchange(const QString& priceText, bool report)
{
    CAlgoOeValues v = Values(priceText);
    const AlgoPanel panel = AlgoPanelOf(v.broker);
    int bad = 0;
    for (const AlgoOeControl& c : AlgoOeControls(panel)) {
        if (!m_shown.contains(c.id)) continue;
        // Only the first bad field is remembered, as the one message and the focus go to it.
        // Disabled fields are read as well.
        if (!bad && (c.kind == AlgoOeKind::Int || c.kind == AlgoOeKind::Real) && !ReadsAsNumber(c.kind, v.Text(c.id)))
            bad = c.id;
        // From the field that is no number on, the values are the ones read before.
        if (bad) v.Set(c.id, m_values.values.value(c.id));
    }
    // Restoring earlier values may have changed what the rules depend on, so the set computed by
    // Values no longer holds.
    RefreshAlgoOeEnabled(v);
    m_values.values = v.values;
    if (bad && report) {
        // Set before the message box so that the next Validate does not report the same field
        // again.
        m_exchangeReported = true;
        ShowMessageBox(this, LoadResString(AlgoOePanelIds::IdsAlgoOeEnterNumber),
                       QGuiApplication::applicationDisplayName(), MB_OK | MB_ICONEXCLAMATION);
        if (CWnd* w = GetDlgItem(UINT(bad))) w->SetFocus();
    }
    return v;
}

// Takes over only the values; broker, strategy, the changing flag and the price text stay this
// panel's own.
void CAlgoOePanelDlg::SetValues(const CAlgoOeValues& values)
{
    m_values.values = values.values;
    RefreshAlgoOeEnabled(m_values);
    ShowValues();
}

// Overwrites each shown widget with its stored value, so unread typing is lost. Call Exchange
// first where that typing has to be kept.
void CAlgoOePanelDlg::ShowValues()
{
    for (const AlgoOeControl& c : AlgoOeControls(AlgoPanelOf(m_values.broker))) {
        if (!m_shown.contains(c.id)) continue;
        CWnd* w = GetDlgItem(UINT(c.id));
        if (!w) continue;
        const QString value = m_values.values.value(c.id);
        switch (c.kind) {
        case AlgoOeKind::Check:
            if (auto* box = dynamic_cast<CButton*>(w)) box->SetCheck(value.toInt() != 0 ? 1 : 0);
            break;
        case AlgoOeKind::Time:
            // The picker needs a full date and time, so today's date fills in; Values reads back
            // only the time.
            if (auto* picker = dynamic_cast<CDateTimeCtrl*>(w))
                picker->SetTime(
                    QDateTime(WallClock::Today(), QTime::fromString(TimeCode(value), QStringLiteral("HHmmss"))));
            else
                w->SetWindowText(TimeText(value));
            break;
        case AlgoOeKind::List: {
            auto* combo = dynamic_cast<CComboBox*>(w);
            if (!combo) break;
            const QStringList codes = m_codes.value(c.id);
            // An empty value is the list's empty entry, or none.
            if (value.isEmpty()) {
                // Without an empty entry indexOf gives -1, which clears the selection.
                combo->SetCurSel(int(codes.indexOf(value)));
                break;
            }
            // The first entry whose code begins with the value, whatever its case ("N" is "Neutral");
            // with none the list keeps what it shows.
            for (int i = 0; i < codes.size(); ++i)
                if (codes[i].startsWith(value, Qt::CaseInsensitive)) {
                    combo->SetCurSel(i);
                    break;
                }
            break;
        }
        case AlgoOeKind::Combo: {
            auto* combo = dynamic_cast<CComboBox*>(w);
            if (!combo) break;
            // Unlike a list, a combo needs an exact match here; another value goes into its edit
            // part as free text.
            const int index = int(m_codes.value(c.id).indexOf(value));
            if (index >= 0)
                combo->SetCurSel(index);
            else
                combo->SetWindowText(value);
            break;
        }
        default:
            // Only the exact text "0" is blanked. A value such as "0.00" is shown as it is.
            w->SetWindowText(value == u"0" && !ShowsZero(AlgoPanelOf(m_values.broker), c.id) ? QString() : value);
            break;
        }
    }
    ShowEnabled();
}

// A control that is off is greyed and not hidden, and its spin follows it so that the arrows
// cannot be used alone.
void CAlgoOePanelDlg::ShowEnabled()
{
    for (int id : std::as_const(m_shown)) {
        if (CWnd* w = GetDlgItem(UINT(id))) w->EnableWindow(m_values.On(id));
        if (CWnd* spin = GetDlgItem(UINT(id + kSpinIdOffset))) spin->EnableWindow(m_values.On(id));
    }
}

// Runs for lists and check boxes alike. The widgets are read first so that the interlocks work on
// the new choice and text typed elsewhere is not lost.
void CAlgoOePanelDlg::OnListChanged(int id)
{
    Exchange(m_values.priceText, false);
    const QString before = m_values.values.value(1170);
    AlgoOeSelectionChanged(m_values, id);
    // The full redraw happens only when the interlocks changed control 1170. Redrawing each time
    // would replace an unfinished number in another field with its stored value.
    if (m_values.values.value(1170) != before) ShowValues();
    ShowEnabled();
}

// The price field belongs to the view, yet the enabling rules can depend on it. Exchange does not
// keep the price text, so it is stored here before the refresh.
void CAlgoOePanelDlg::PriceChanged(const QString& priceText)
{
    Exchange(priceText, false);
    m_values.priceText = priceText;
    RefreshAlgoOeEnabled(m_values);
    ShowEnabled();
}

// With no record in the cache the panel shows the values it already holds, which at creation are
// the initial ones.
void CAlgoOePanelDlg::LoadDefaults()
{
    if (CAlgoStrat* record = GlobalCache().GetAlgoStrategy(m_values.broker, m_values.strategy))
        LoadAlgoOeDefaults(m_values, *record);
    ShowValues();
}

// Nothing is written until the checks have passed. There is no order at this point, so the price
// text is empty and the checks run with a null order.
void CAlgoOePanelDlg::SaveDefaults()
{
    ClearZeroEdits();
    const CAlgoOeValues v = Exchange(QString(), true);
    if (const AlgoOeCheck check = ValidateAlgoOe(v, nullptr); !check.Passed()) {
        ShowMessageBox(this, check.message, LoadResString(IdsAlgoOeCaption), MB_ICONWARNING);
        if (CWnd* w = GetDlgItem(UINT(check.focus))) w->SetFocus();
        return;
    }
    CAlgoStrat* record = GlobalCache().GetAlgoStrategy(m_values.broker, m_values.strategy);
    // Without a record there is nothing to write to, and the method ends without the confirmation.
    if (!record) return;
    SaveAlgoOeDefaults(v, *record);
    // CITADEL's Custom text is trimmed in the panel too, SMART's excluded venues upper-cased.
    if (AlgoPanelOf(m_values.broker) == AlgoPanel::Citadel && v.On(1023))
        if (CWnd* custom = GetDlgItem(1023)) {
            const QString text = custom->GetWindowText().trimmed();
            custom->SetWindowText(m_values.strategy == u"SMART" ? text.toUpper() : text);
        }
    // Comes after the record has been filled, since the call passes only the names and not the
    // values.
    GlobalCache().SaveAlgoStrategy(m_values.broker, m_values.strategy);
    m_values.values = v.values;
    ShowMessageBox(this, LoadResString(IdsAlgoOeDefaultsSaved).arg(m_values.broker, m_values.strategy),
                   LoadResString(IdsAlgoOeCaption), MB_ICONINFORMATION);
}

void CAlgoOePanelDlg::LoadOrder(const COrderUpdateItem& order)
{
    // The order being changed fills the panel, not the strategy's defaults: what the order does not
    // name starts as a new panel's (times 09:30:00 to 16:00:00, numbers 0, texts empty).
    const bool changing = m_values.changing;
    m_values.values = MakeAlgoOeValues(m_values.broker, m_values.strategy).values;
    m_values.changing = changing;
    // Must come before the order is loaded, because LoadAlgoOeOrder fills only enabled controls
    // and the values were just reset.
    RefreshAlgoOeEnabled(m_values);
    LoadAlgoOeOrder(m_values, order, GlobalCache().FindOrderFix(order.m_RecordId));
    ShowValues();
}

// Blanks number fields whose text reads as zero. Only the windows change; an empty field still
// counts as 0 in the next Exchange, so the meaning stays the same.
void CAlgoOePanelDlg::ClearZeroEdits()
{
    const AlgoPanel panel = AlgoPanelOf(m_values.broker);
    for (const AlgoOeControl& c : AlgoOeControls(panel)) {
        if ((c.kind != AlgoOeKind::Int && c.kind != AlgoOeKind::Real) || !m_shown.contains(c.id) ||
            ShowsZero(panel, c.id))
            continue;
        CWnd* w = GetDlgItem(UINT(c.id));
        const QString text = w ? w->GetWindowText().trimmed() : QString();
        double value = 0;
        if (UserNumber::Read(text, value) && value == 0) w->SetWindowText(QString());
    }
}

// Returns true when the order may go on. Otherwise the trader has seen the message and the focus
// is on the control at fault.
bool CAlgoOePanelDlg::Validate(const COrderMsg* order, const QString& priceText)
{
    // An empty field counts as 0; a 0 shows empty.
    ClearZeroEdits();
    // Reports a bad number only if Apply has not just done so. The flag is then cleared, so a
    // later Validate on its own reports again.
    const CAlgoOeValues v = Exchange(priceText, !m_exchangeReported);
    m_exchangeReported = false;
    const AlgoOeCheck check = ValidateAlgoOe(v, order);
    if (check.Passed()) return true;
    ShowMessageBox(this, check.message, LoadResString(IdsAlgoOeCaption), MB_ICONWARNING);
    if (CWnd* w = GetDlgItem(UINT(check.focus))) w->SetFocus();
    return false;
}

// Clears the flag first, so that it tells only about this read. A bad number does not stop the
// call: the order receives the values that were kept from before.
void CAlgoOePanelDlg::Apply(COrderMsg& order, const QString& priceText)
{
    m_exchangeReported = false;
    ApplyAlgoOeValues(Exchange(priceText, true), order);
}

// Returns null when the strategy has no template or the broker has no panel class, so callers must
// check. The panel returned has no window yet; CreatePanel makes it.
std::unique_ptr<CAlgoOePanelDlg> MakeAlgoOePanel(const QString& broker, const QString& strategy, bool changing)
{
    if (AlgoTemplateOf(broker, strategy) == 0) return nullptr;
    switch (AlgoPanelOf(broker)) {
    case AlgoPanel::Baml: return std::make_unique<CAlgoStratDlg>(broker, strategy, changing);
    case AlgoPanel::Citadel: return std::make_unique<CAlgoCtdlDlg>(broker, strategy, changing);
    case AlgoPanel::Clearpool: return std::make_unique<CAlgoCpDlg>(broker, strategy, changing);
    case AlgoPanel::Itg: return std::make_unique<CAlgoItgDlg>(broker, strategy, changing);
    case AlgoPanel::Lime: return std::make_unique<CAlgoLimeDlg>(broker, strategy, changing);
    case AlgoPanel::None: break;
    }
    return nullptr;
}
