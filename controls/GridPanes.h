#pragma once
// What the grid panes of the order desk and the classic algo window share: the side, text and
// changed-cell colours and the row stripes, their columns kept as descriptors in display order
// (a section's column type list and width list), a pane made of a form in the window's splitter,
// the dark grid set up from a column table, the heading drag that moves the window, and the
// grid's mouse and keys heard by the pane.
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

#include <initializer_list>

class CFrameWnd;
class CGridCtrl;
class CSplitterWnd;
class QEvent;

namespace GridPane {

// A colour of the panes: dark in the standard build; in the unskinned build a classic colour, or
// the system colour of an index when it has one.
struct PaneColour {
    COLORREF standard;
    COLORREF unskinned;
    int systemIndex = -1;
    operator COLORREF() const;
};

// The side colours, the text colours of live and done rows, the row stripes and the background
// of a changed cell.
constexpr PaneColour BuyColour{0xFEB858, RGB(0, 0, 255)};
constexpr PaneColour SellColour{0x4848FF, RGB(255, 0, 0)};
constexpr PaneColour ShortColour{0xFF50FF, RGB(128, 0, 128)};
constexpr PaneColour TextColour{0xE6E6E6, 0, 8};
constexpr PaneColour DoneColour{0x606060, RGB(128, 128, 128)};
constexpr PaneColour EvenBack{0x181818, 0, 5};
constexpr PaneColour OddBack{0x0C0C0C, RGB(240, 240, 240)};
constexpr PaneColour MarkedBack{0x004040, RGB(255, 255, 128)};
// A rise (the desk's change column).
constexpr PaneColour UpColour{0x40FF40, RGB(0, 128, 0)};

// The colour of a side (tag 58): buying sides ("BUY"), selling sides ("SELL"), the short sides, by
// the side's English name whatever the language shown.
COLORREF SideColour(char side);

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
class CPaneForm : public CFormView {
public:
    // The grid is the template's control gridId.
    CPaneForm(UINT nIDTemplate, int gridId) : CFormView(nIDTemplate), m_gridId(gridId) {}
    bool CreatePane(CWnd* parent, int nID);
    // Escape while Link Windows mode is on goes on to the window, which ends the mode.
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    // The grid keeps its place in the form and fills the pane to 4 pixels short of the right
    // edge and to the bottom.
    void PlaceGrid(CGridCtrl& grid, int cx, int cy);
    int m_gridId;
    QPoint m_gridPlace;
};

// A form of one of the splitter's rows: its pane id and the row's height.
struct PaneRow {
    CPaneForm* form;
    int paneId;
    int height;
};
// The forms in the splitter's rows, top to bottom: each made in its pane, the first the frame's
// active view, each given its first update, then each row its height (at least 20 pixels). False
// when a pane could not be made (the panes after it are not made).
bool CreatePaneRows(CFrameWnd& frame, CSplitterWnd& splitter, std::initializer_list<PaneRow> rows);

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

// The left button pressed on a heading and let go on the same heading (no column sized or moved
// by it): a click on that column's heading, which the grid itself reports to nobody.
class CHeadingClick {
public:
    // Hears the press and release of the grid's viewport and calls onClick with the column; the
    // events go on to the grid.
    void OnEvent(CGridCtrl& grid, QEvent* e, const std::function<void(int col)>& onClick);

private:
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

} // namespace GridPane
