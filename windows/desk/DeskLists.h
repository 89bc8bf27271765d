#pragma once
// What the order desk's two lists share: their columns kept as descriptors in display order (the
// section's column type list and width list), a pane made of a form in the window's splitter, the
// dark grid with its row shading, and the grid's mouse and keys heard by the pane.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

#include "app/frames/JuxColumn.h"
#include "controls/WindowDrag.h"
#include "platform/ColorRef.h"
#include "platformgui/View.h"

class CDeskFilterSet;
class CGridCtrl;
class QEvent;

namespace DeskList {

// The side colours and the row backgrounds of both lists.
constexpr COLORREF BuyColour = 0xFEB858;
constexpr COLORREF SellColour = 0x4848FF;
constexpr COLORREF ShortColour = 0xFF50FF;
constexpr COLORREF TextColour = 0xE6E6E6;
constexpr COLORREF DoneColour = 0x606060;
constexpr COLORREF EvenBack = 0x181818;
constexpr COLORREF OddBack = 0x0C0C0C;
constexpr COLORREF MarkedBack = 0x004040;

// The colour of a side (tag 58): buying sides ("BUY"), selling sides ("SELL"), the short sides, by
// the side's English name whatever the language shown.
COLORREF SideColour(char side);

// The cache's accounts, sorted.
QStringList AccountChoices();
// The destinations of an instrument a desk order may name: enabled, not "*", not of type 'A' and,
// unless withDesk, not routed to the desk itself; each once, in list order.
QStringList DestChoices(char instrument, bool withDesk);

// The price words, TIFs and price types a staged order may take: those the station allows ("MTL"
// and "CLO" by its region, only "DAY" and no price type for a lite station) and, bySettings, those
// the [OES-PriceTypes] lists keep. The price types end with "NONE".
QStringList PriceChoices(bool bySettings);
QStringList TifChoices(bool bySettings);
QStringList PriceTypeChoices();

using Columns = std::vector<CJuxColumn>;
// Every type once, with the default widths (types without one: 0, hidden).
Columns DefaultColumns(std::span<const int> defaultWidths);
// Types outside 0..count-1 and repeats dropped; the missing types appended hidden.
void Normalize(Columns& columns, int count);
// Reads "<prefix>Cols" and "<prefix>Widths" of the section over the defaults, then normalizes.
Columns ReadColumns(const QString& section, const QString& colsKey, const QString& widthsKey, const QString& file,
                    std::span<const int> defaultWidths);
void WriteColumns(const QString& section, const QString& colsKey, const QString& widthsKey, const QString& file,
                  const Columns& columns);

// "Add/Replace Filter": the condition of a column type from a cell's text (a number, a value set
// of the text, yes when the text is yesText, or the text itself), with the row's order time
// ("YYYYMMDDHHMMSS") as its date and time.
void AddFilterFromCell(CDeskFilterSet& filter, int type, const QString& text, const QString& orderTime,
                       const QString& yesText = QStringLiteral("Yes"));

// The grid's columns from the descriptors: headings (resource texts by type), right alignment by
// type; indexOfType maps a type to its column (-1: none). All rows are removed; one heading row.
void SetupGrid(CGridCtrl& grid, const Columns& columns, std::span<const UINT> headings,
               std::span<const bool> rightAligned, std::vector<int>& indexOfType);
// The descriptors back from the grid (its order and widths).
Columns GridColumns(const CGridCtrl& grid, const std::vector<int>& indexOfType);
// The descriptors in the grid's order after it moved a column itself (the heading cells carry
// their column types).
Columns HeadingColumns(const CGridCtrl& grid, int count);
// Every cell of a row in one background.
void ShadeRow(CGridCtrl& grid, int row, COLORREF back);
// The data rows whose cells are selected (and shown), top to bottom; the focused row when none.
std::vector<int> SelectedRows(const CGridCtrl& grid);

// A form of the window's splitter (not the frame's client).
// The right button on the heading row moves the window: a press captures, moves carry the window
// along, and a release within 3 pixels of the press is a click, given the point (screen) and the
// pressed heading's column.
class CHeadingDrag {
public:
    // True when the event (of the grid's viewport) was the heading drag's.
    bool OnEvent(CGridCtrl& grid, QWidget* window, QEvent* e, const std::function<void(QPoint, int col)>& onClick);

private:
    CWindowDrag m_drag;
    int m_col = -1;
};

// The grid's mouse and keys, before the grid sees them.
class CGridEvents : public QObject {
public:
    std::function<bool(QObject* target, QEvent* e)> m_handler;
    bool eventFilter(QObject* target, QEvent* e) override;
    // Hears the grid's own widget (keys) and its viewport (the mouse).
    void Watch(CGridCtrl& grid);
};

} // namespace DeskList
