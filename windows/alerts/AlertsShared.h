#pragma once
// What the Exchange Alerts window and the Imbalance Monitor share: the cache's market records,
// the entitlement test, the "-ALERT-" registration, the list font, the "SymbolList" key and their
// settings dialogs' column list and colour buttons.
#include <QFont>
#include <QList>
#include <QPair>
#include <QSet>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

#include "platform/ColorRef.h"
#include "platform/WindowMessages.h"

class CAlert2Msg;
class CBaseFrame;
class CBaseMsg;
class CWnd;
class CJuxColumn;
class CJuxHeaderCtrl;
class CListCtrl;
class CMdxInfo;
struct MSG;
struct NMLVCUSTOMDRAW;
namespace PageUtil {
class CPlacedControls;
}

namespace AlertsShared {
// A hot-key row run by a window: only window actions act, 30 (Switch to Focus Window) by the
// window's own switch, the others as everywhere.
void RunWindowHotKey(CBaseFrame* frame, unsigned rowId, const std::function<void()>& switchToFocus);
// The window keys a one-instance window writes in its own "-0" section: "Tabstop", "Topmost",
// "SnapParent", "SnapGroup" and "SnapSide" of its shared keys.
void WriteWindowKeys(const QList<QPair<QString, QString>>& sharedKeys, const QString& section, const QString& file);
// Every market record of the data cache.
std::vector<const CMdxInfo*> CachedMdxRecords();
// The station's quote entitlement for the service; 127 needs none.
bool Entitled(int service);
// Registers the frame for the market alerts (90, 167, 181, 190, 193 of "-ALERT-").
void RegisterAlertFeed(CBaseFrame* frame);
inline constexpr int AlertTypes[] = {90, 167, 181, 190, 193};
// The market alert (one of AlertTypes) a server message brings an alert list; null for any other.
// The station's configuration, which may change the entitlements, runs rebuild and brings none.
const CAlert2Msg* ReceivedAlert(CBaseMsg& msg, const std::function<void()>& rebuild);
// The alert windows' list: a virtual report of full rows, its horizontal scroll bar as needed, a click on a
// heading of header sorting by that column (sortBy). False when it cannot be made.
bool CreateAlertList(CListCtrl& list, CJuxHeaderCtrl& header, CWnd* parent, UINT id,
                     const std::function<void(int column)>& sortBy);
// A list drawn cell by cell: at the stages before a cell's, false with their answer in result (the rows'
// drawing asked, then the cells'); true at a cell's, which the view colours.
bool AtCellStage(const NMLVCUSTOMDRAW& cd, LRESULT& result);
// The list's and its header's font: its own, else the program's; with grid headings, the
// unskinned build's headings take it bold.
void ApplyListFont(CListCtrl& list, CJuxHeaderCtrl& header, bool hasFont, const QFont& font, bool gridHeadings = false);
// Refills the list (a new item count drops its selection) with the selection following its rows:
// rowOf(item) names the row an item shows, before the refill and after it.
void RefillKeepingSelection(CListCtrl& list, const std::function<const void*(int)>& rowOf,
                            const std::function<void()>& refill);
// The unskinned build's grid headings: white on black (the standard build keeps the dark ones).
void ApplyGridHeadingColours(CJuxHeaderCtrl& header);
// "SymbolList": each entry ends with ","; text after the last comma, and all after an empty
// entry, are not taken (read up to 4,096 characters).
QStringList ReadSymbolList(const QString& section, const QString& file);
void WriteSymbolList(const QString& section, const QString& file, const QSet<QString>& symbols);
// The list font of this build ("SkinFont", or "Font" and the older separate keys); false (font
// untouched) when there is none or it does not read.
bool ReadListFont(const QString& section, const QString& file, QFont& font);
void WriteListFont(const QString& section, const QString& file, const QFont& font);
// Whether a read column order names each of the ids 0..count-1 once.
bool EachColumnOnce(const CJuxColumn* columns, int count);
// The symbol list dialog (Load... and Save... with it) over the window's symbols, sorted, its errors
// under caption: true, with chosen the list, on OK.
bool RunSymbolListDialog(CWnd* parent, const QSet<QString>& symbols, const QString& caption, QStringList& chosen);
// The window at the section's "WindowPos" when it holds a rectangle, else of defaultSize where the
// system puts it.
void PlaceAtSavedRect(CBaseFrame& frame, const QString& file, QSize defaultSize);
// Where a mouse message falls in a window's list: on its header, on its lines, or elsewhere.
enum class ListHit { Elsewhere, Header, Lines };
ListHit HitList(const MSG& msg, CListCtrl& list, CJuxHeaderCtrl& header);

// A settings dialog's colour button and the colour its "Default" stands for.
struct CColourControl {
    UINT id;
    COLORREF fallback;
};
// The settings dialog's column check list and colour buttons, made on its controls.
void PlaceColumnsAndColours(PageUtil::CPlacedControls& placed, CWnd* dialog, UINT columnsId,
                            std::span<const CColourControl> buttons);
// The column list filled with the headings (up to 159 characters each), each checked as shown; each
// colour button on its colour (colours in the buttons' order) with its default and defaultText.
void ShowColumnsAndColours(CWnd& dialog, UINT columnsId, std::span<const QString> headings, std::span<const bool> shown,
                           std::span<const CColourControl> buttons, const COLORREF* colours,
                           const QString& defaultText);
// The colours and the column checks the trader left, into colours and shown.
void TakeColumnsAndColours(CWnd& dialog, UINT columnsId, std::span<bool> shown, std::span<const CColourControl> buttons,
                           COLORREF* colours);
} // namespace AlertsShared
