#pragma once
// What the order-entry settings pages share: filling lists, refusing to leave with a warning,
// running a page's enable rules, the five prefill-action lists of the order windows, and number
// texts of the decimal edits.
#include <QMap>
#include <QString>
#include <functional>
#include <QStringList>
#include <initializer_list>

#include "controls/PageUtil.h"
#include "platform/WindowMessages.h"
#include "platformgui/Wnd.h"
#include "windows/hotkeys/HotkeysIds.h"

class CComboBox;
class CDialog;
class CWnd;

namespace OePage {
// The page helpers every dialog of the control library shares, under the names the pages use.
using CPlacedControls = PageUtil::CPlacedControls;
using PageUtil::Fill;
using PageUtil::Select;
using PageUtil::SelectedText;
using PageUtil::Text;
using PageUtil::UpdateControls;
// A decimal as a decimal edit with that many decimals shows it: trailing zeros dropped down to two.
QString FormatDecimal(double value, int decimals);
// The number of a text as an edit holds it (blanks around it allowed); false when it is none.
bool ParseDecimal(const QString& text, double& value);
// A whole number as the trader types it, in the user's grouping; false when it is none.
bool ParseInt(const QString& text, int& value);
// A quantity combo's number: the typed whole number in the user's grouping, else the number the
// text begins with (0 for a word such as "(Current Pos)").
int QuantityOf(const QString& text);
// Writes a text setting through the translating writer; an empty text is written empty, never
// taken for the deletion of the key.
void WriteText(const QString& section, const QString& key, const QString& value, const QString& file);

// The entries of a stop-type list: empty, "STP" when offered, "S-STP" when offered; the stop
// code is the index. What the station offers: "STP" unless the account is a Lite one, "S-STP"
// when the server keeps stops (the login reply says so), the automatic trailing stop.
QStringList StopEntries(bool offerStp, bool offerSStp);
bool StationOffersStp();
bool StationOffersSStp();
bool StationAllowsTrailingStops();

// One default-price row while its page is active: the price combo follows the price switch, the
// stop list is usable only for a price whose base is in parentheses, else it loses its selection.
void RefreshPriceRow(CWnd* priceCombo, CComboBox* stopList, bool priceOn);
// The default-price list: "(Last)", "(Bid)", "(Ask)", "MKT", "MKT CLO", "PEG", and with extended
// "(YClo)", "(OpB)", "(OpA)".
QStringList PriceEntries(bool extended);

// Puts the up and down arrow icons on the two move buttons of a list (in place of any text).
void SetMoveIcons(CWnd* dialog, int upId, int downId);

// The custom routing editor (instrument kind 'E' or 'O', the routes to edit; true on OK with the
// edited routes). The pages' "..." buttons open it; they are disabled while none is registered.
using RoutesEditor = std::function<bool(CWnd* parent, QChar kind, QMap<QString, QString>& routes)>;
void SetRoutesEditor(RoutesEditor editor);
bool HasRoutesEditor();
bool EditRoutes(CWnd* parent, QChar kind, QMap<QString, QString>& routes);
// The pairs of a route map with a non-empty key and value.
QMap<QString, QString> UsableRoutes(const QMap<QString, QString>& routes);
// Replaces a routes section by the pairs (non-empty key and value) and the map in memory by them.
void SaveRoutes(const QString& section, const QMap<QString, QString>& pageRoutes, QMap<QString, QString>& global,
                const QString& file);

// The five prefill actions of an order window.
enum class PrefillKind { LevelOne, LevelTwo, Options };
enum PrefillList { ClearAction, AfterAction, AfterFocus, PosChg, SymAcctChg };
constexpr int PrefillListCount = 5;
// The control ids of the five lists, in the order above.
constexpr int PrefillIds[PrefillListCount] = {HotkeysIds::IdcPrefillClearAction, HotkeysIds::IdcPrefillAfterAction,
                                              HotkeysIds::IdcPrefillAfterFocus, HotkeysIds::IdcPrefillPosChg,
                                              HotkeysIds::IdcPrefillSymAcctChg};
QStringList PrefillEntries(PrefillKind kind, int list);
// The message asking for a selection in that list.
QString PrefillMessage(int list);
// Fills the lists of the dialog that exist with the entries of the window kind.
void FillPrefill(CDialog* dialog, PrefillKind kind);
// Fills the lists and shows the values (-1 or out of range: nothing).
void ShowPrefill(CDialog* dialog, PrefillKind kind, const int* values);
// Checks that each list of the dialog has a selection, in the order above (the message of the
// first without one).
bool CheckPrefill(CDialog* dialog, const QString& caption);
// CheckPrefill, then the selections read on success.
bool ReadPrefill(CDialog* dialog, const QString& caption, int* values);
} // namespace OePage
