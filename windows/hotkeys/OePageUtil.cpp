/*
 * Collects what the order-entry pages share: number texts, combo entries that depend on station
 * rights, the routes editor hook and the prefill lists. Route maps are filtered to complete pairs
 * both when edited and when saved. The routes dialog is reached through a callable that must be
 * registered before EditRoutes can do anything. The prefill functions build on each other: showing
 * fills the lists first, and reading checks them first. List positions serve as the stored values
 * there, so the order of entries matters.
 */
#include "windows/hotkeys/OePageUtil.h"

#include <QAbstractButton>
#include <QStyle>
#include <cmath>
#include <limits>

#include "core/global/StationRights.h"
#include "core/session/IniTranslate.h"
#include "platform/ResourceIds.h"
#include "platform/Resources.h"
#include "platform/UserNumber.h"
#include "platform/WireFormat.h"
#include "platformgui/Button.h"
#include "platformgui/ComboBox.h"
#include "platformgui/Dialog.h"
#include "platformgui/MessageBox.h"
#include "windows/hotkeys/HotkeysIds.h"

namespace OePage {

// Trims trailing zeros but keeps two decimals: with six decimals, 0.125 gives "0.125" and 2 gives
// "2.00".
QString FormatDecimal(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Without a point there are no decimals to trim; going on would cut the zeros of "100".
    if (point < 0) return text;
    while (text.size() > point + 3 && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // Converted to the user's form last, because the search above relies on '.' as the point.
    return UserNumber::FromPlain(text);
}

bool ParseDecimal(const QString& text, double& value)
{
    double v = 0;
    // Infinity and NaN are refused as well as texts that are no number; value then stays as it
    // was.
    if (!UserNumber::Read(text, v) || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool ParseInt(const QString& text, int& value)
{
    qint64 v = 0;
    // Read as 64 bits first, so that a number outside the int range is refused instead of being
    // cut down by the cast.
    if (!UserNumber::ReadWhole(text, v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return false;
    value = int(v);
    return true;
}

int QuantityOf(const QString& text)
{
    int value = 0;
    // A text that ParseInt refuses still goes through the plain conversion, so the caller gets a
    // number and no error.
    return ParseInt(text, value) ? value : Wire::ToInt(text.trimmed());
}

void WriteText(const QString& section, const QString& key, const QString& value, const QString& file)
{
    // Starting from an empty, non-null string means that a null value is written as empty text and
    // not passed on as null.
    QString text = QStringLiteral("");
    text += value;
    WriteIniString(section, key, text, file);
}

// The blank first entry stands for no stop. Later positions depend on the flags: the second stop
// word is at index 2 when both are offered but at 1 when it is alone, so an index means nothing
// without the flags.
QStringList StopEntries(bool offerStp, bool offerSStp)
{
    QStringList items = {QString()};
    if (offerStp) items << LoadResString(IDS_WORD_STP);
    if (offerSStp) items << LoadResString(IDS_WORD_S_STP);
    return items;
}

bool StationOffersStp()
{
    return StationRights().GetLimitedAccountKind() != 'L';
}

bool StationOffersSStp()
{
    // The server keeps stops: bit 0 of the accepted login reply's flags.
    constexpr qint32 ServerStopsLoginBit = 0x1;
    return (StationRights().m_loginReplyFlags & ServerStopsLoginBit) != 0;
}

bool StationAllowsTrailingStops()
{
    constexpr quint32 AutoTrailingStopBit = 1u << 16;
    // Tests bit 16 (0x10000) of the first feature word only.
    return (StationRights().m_stationCfg.m_features[0] & AutoTrailingStopBit) != 0;
}

QStringList PriceEntries(bool extended)
{
    // These six keep positions 0 to 5 whether or not the list is extended; the extra three follow
    // at 6 to 8.
    QStringList entries = {LoadResString(IDS_WORD_LAST_PAREN), LoadResString(IDS_WORD_BID_PAREN),
                           LoadResString(IDS_WORD_ASK_PAREN),  LoadResString(IDS_PRICE_MKT),
                           LoadResString(IDS_PRICE_MKT_CLO),   LoadResString(IDS_PRICE_PEG)};
    if (extended)
        entries << LoadResString(IDS_WORD_YCLO_PAREN) << LoadResString(IDS_WORD_OPB_PAREN)
                << LoadResString(IDS_WORD_OPA_PAREN);
    return entries;
}

// Call it again after the price text or its switch changes, as it works from the combo's current
// text.
void RefreshPriceRow(CWnd* priceCombo, CComboBox* stopList, bool priceOn)
{
    if (!priceCombo || !stopList) return;
    priceCombo->EnableWindow(priceOn);
    // The parenthesis in the price text is the mark that lets a row have a stop, so the wording of
    // the price entries is part of the logic.
    const bool stops = priceOn && priceCombo->GetWindowText().contains(QLatin1Char('('));
    stopList->EnableWindow(stops);
    // A list that is switched off also loses its selection, so no old stop choice remains behind.
    if (!stops) stopList->SetCurSel(-1);
}

void SetMoveIcons(CWnd* dialog, int upId, int downId)
{
    const struct {
        int id;
        QStyle::StandardPixmap arrow;
    } moves[] = {{upId, QStyle::SP_ArrowUp}, {downId, QStyle::SP_ArrowDown}};
    for (const auto& move : moves) {
        auto* button = dialog->GetDlgItemAs<CButton>(move.id);
        // An id without a button is skipped, and the other arrow is still set.
        if (!button || !button->GetButton()) continue;
        button->GetButton()->setText(QString());
        button->GetButton()->setIcon(button->GetButton()->style()->standardIcon(move.arrow));
    }
}

namespace {
RoutesEditor& Editor()
{
    // Created on first use, so registration does not depend on the order in which global objects
    // are built.
    static RoutesEditor editor;
    return editor;
}
} // namespace

void SetRoutesEditor(RoutesEditor editor)
{
    // Replaces an earlier editor; registering an empty one makes HasRoutesEditor false again.
    Editor() = std::move(editor);
}

bool HasRoutesEditor()
{
    return static_cast<bool>(Editor());
}

// False means that no editor is registered or that it reported no acceptance; routes is unchanged
// in both cases.
bool EditRoutes(CWnd* parent, QChar kind, QMap<QString, QString>& routes)
{
    if (!Editor()) return false;
    // The editor gets a copy, so changes it makes before a cancel do not reach the caller.
    QMap<QString, QString> copy = UsableRoutes(routes);
    if (!Editor()(parent, kind, copy)) return false;
    // Filtered again, since the user may have left a name or a route blank.
    routes = UsableRoutes(copy);
    return true;
}

QMap<QString, QString> UsableRoutes(const QMap<QString, QString>& routes)
{
    QMap<QString, QString> usable;
    // A pair needs both key and value; {"A": "x", "B": ""} comes back with only "A".
    for (auto it = routes.cbegin(); it != routes.cend(); ++it)
        if (!it.key().isEmpty() && !it.value().isEmpty()) usable.insert(it.key(), it.value());
    return usable;
}

void SaveRoutes(const QString& section, const QMap<QString, QString>& pageRoutes, QMap<QString, QString>& global,
                const QString& file)
{
    // By the Win32 profile convention a null key removes the whole section. Routes deleted on the
    // page would otherwise stay in the file, and placed after the loop this would remove the new
    // ones.
    WriteIniString(section, QString(), QString(), file);
    // The shared map gets the same filtered pairs as the file, so the two agree.
    global = UsableRoutes(pageRoutes);
    for (auto it = global.cbegin(); it != global.cend(); ++it)
        WriteText(section, it.key(), it.value(), file);
}

// The position of an entry is the value ReadPrefill returns and ShowPrefill selects, so reordering
// changes what stored numbers mean. It also depends on the kind: in AfterFocus, 0 is the Side
// field for LevelOne but the Underlying field for Options.
QStringList PrefillEntries(PrefillKind kind, int list)
{
    // The options window initialises from its default settings, the Level windows from the
    // local order-entry settings.
    const QString initialise =
        kind == PrefillKind::Options
            ? OePage::Text(HotkeysIds::IDS_OE_InitDefaults, "Initialize all fields based on default settings")
            : OePage::Text(HotkeysIds::IDS_OE_InitLocal, "Initialize all fields based on local Order Entry settings");
    switch (list) {
    case ClearAction: return {OePage::Text(HotkeysIds::IDS_OE_ClearAllFields, "Clear all fields"), initialise};
    case AfterAction:
        return {OePage::Text(HotkeysIds::IDS_OE_ClearAllFields, "Clear all fields"),
                OePage::Text(HotkeysIds::IDS_OE_ClearSideQtyPrice, "Clear Side, Quantity, and Price fields only"),
                OePage::Text(HotkeysIds::IDS_OE_LeaveUnchanged, "Leave all fields unchanged"), initialise};
    case AfterFocus:
        if (kind == PrefillKind::LevelOne)
            return {OePage::Text(HotkeysIds::IDS_OE_SideField, "Side field"),
                    OePage::Text(HotkeysIds::IDS_OE_PriceField, "Price field"),
                    OePage::Text(HotkeysIds::IDS_OE_SymbolField, "Symbol field")};
        if (kind == PrefillKind::Options)
            return {OePage::Text(HotkeysIds::IDS_OE_UnderlyingField, "Underlying field"),
                    OePage::Text(HotkeysIds::IDS_OE_PriceField, "Price field")};
        return {OePage::Text(HotkeysIds::IDS_OE_SymbolField, "Symbol field"),
                OePage::Text(HotkeysIds::IDS_OE_PriceField, "Price field")};
    case PosChg:
        if (kind == PrefillKind::Options)
            return {OePage::Text(HotkeysIds::IDS_OE_UpdateQtyOpenClose, "Update Quantity and Open/Close fields"),
                    OePage::Text(HotkeysIds::IDS_OE_LeaveUnchanged, "Leave all fields unchanged")};
        return {OePage::Text(HotkeysIds::IDS_OE_UpdateSideQtyPrice, "Update Side, Quantity, and Price fields"),
                OePage::Text(HotkeysIds::IDS_OE_LeaveUnchanged, "Leave all fields unchanged")};
    case SymAcctChg:
        return {OePage::Text(HotkeysIds::IDS_OE_UpdateAffected, "Update affected fields"),
                OePage::Text(HotkeysIds::IDS_OE_LeaveUnchanged, "Leave all fields unchanged")};
    // An unknown list number gives an empty list, not an error.
    default: return {};
    }
}

QString PrefillMessage(int list)
{
    switch (list) {
    case ClearAction: return OePage::Text(HotkeysIds::IDS_OE_MsgClearAction, "Please select 'Clear' action.");
    case AfterAction:
        return OePage::Text(HotkeysIds::IDS_OE_MsgAfterAction, "Please select action to perform after sending order.");
    case AfterFocus:
        return OePage::Text(HotkeysIds::IDS_OE_MsgAfterFocus,
                            "Please select field to set focus to after sending order.");
    case PosChg:
        return OePage::Text(HotkeysIds::IDS_OE_MsgPosChg, "Please select action to perform when position changes.");
    case SymAcctChg:
        return OePage::Text(HotkeysIds::IDS_OE_MsgSymAcctChg,
                            "Please select action to perform when Symbol or Account changes.");
    default: return {};
    }
}

void FillPrefill(CDialog* dialog, PrefillKind kind)
{
    // The loop index is both the position in PrefillIds and the list number given to
    // PrefillEntries, so the two numberings must stay in step.
    for (int i = 0; i < PrefillListCount; ++i)
        Fill(dialog->GetDlgItemAs<CComboBox>(PrefillIds[i]), PrefillEntries(kind, i));
}

void ShowPrefill(CDialog* dialog, PrefillKind kind, const int* values)
{
    // The entries must exist before the stored positions can be selected.
    FillPrefill(dialog, kind);
    for (int i = 0; i < PrefillListCount; ++i)
        Select(dialog->GetDlgItemAs<CComboBox>(PrefillIds[i]), values[i]);
}

bool CheckPrefill(CDialog* dialog, const QString& caption)
{
    for (int i = 0; i < PrefillListCount; ++i) {
        CComboBox* combo = dialog->GetDlgItemAs<CComboBox>(PrefillIds[i]);
        // A dialog may lack some of these combos; a missing one is passed over. The first list
        // without a selection gets the warning and the focus.
        if (combo && combo->GetCurSel() < 0) return dialog->WarnAndFocus(PrefillMessage(i), caption, PrefillIds[i]);
    }
    return true;
}

bool ReadPrefill(CDialog* dialog, const QString& caption, int* values)
{
    // Checking all lists before storing any keeps values unchanged on failure. After success, the
    // slot of a missing combo still holds what the caller put there.
    if (!CheckPrefill(dialog, caption)) return false;
    for (int i = 0; i < PrefillListCount; ++i)
        if (CComboBox* combo = dialog->GetDlgItemAs<CComboBox>(PrefillIds[i])) values[i] = combo->GetCurSel();
    return true;
}

} // namespace OePage
