#pragma once
// CGridCell: the operations of a grid cell class. The grid keeps every cell's text, colours, item
// data, state and format in its own store; a cell object exists only for a cell that was given a
// class with CGridCtrl::SetCellType, and holds just that class's own members. Plain cells share
// one object of the base class.
//
// Cell classes are made by name or by their run-time class (CGridCellClass), as the windows hand
// them to SetCellType. A class declares itself with GRID_DECLARE_CELL(Class) in its body and
// GRID_IMPLEMENT_CELL(Class) after it (in the header, so any file that names it has it registered).
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

#include "platform/ColorRef.h"
#include "platform/WindowMessages.h"
#include "platformgui/DrawTextFlags.h"

class CGridCtrl;
class CGridCell;
class CWnd;
class QPainter;
class QWidget;

// Cell state bits.
constexpr UINT GVIS_FOCUSED = 0x0001;
constexpr UINT GVIS_SELECTED = 0x0002;
constexpr UINT GVIS_READONLY = 0x0008;

// The character code of an edit started by a mouse click.
constexpr UINT GRID_EDIT_CLICK = 1;

// A cell class: its name and how to make one.
struct CGridCellClass {
    const char* name;
    std::unique_ptr<CGridCell> (*create)();

    CGridCellClass(const char* className, std::unique_ptr<CGridCell> (*factory)());
    // The class of that name, or null.
    static const CGridCellClass* Find(const QString& className);
    std::unique_ptr<CGridCell> CreateObject() const { return create(); }
};

class CGridCell {
public:
    CGridCell() = default;
    CGridCell(const CGridCell&) = delete;
    CGridCell& operator=(const CGridCell&) = delete;
    virtual ~CGridCell();

    virtual const CGridCellClass* GetRuntimeClass() const;

    // Draws the cell (background, text in its format, state colours) in rect; the text of the cell
    // being edited is left out.
    virtual bool Draw(CGridCtrl& grid, QPainter& dc, int row, int col, const QRect& rect, bool eraseBk = true);
    // True when Draw fills the whole rectangle it is given whenever it returns true (the grid then
    // paints no background under it).
    virtual bool FillsCell() const { return false; }
    // Starts an in-place edit; nChar is the key that started it (GRID_EDIT_CLICK for a click).
    // The editor ends by sending the grid GVN_ENDLABELEDIT (GV_DISPINFO) with its text and the key
    // that ended it. True when the cell handled the request (an editor may or may not be open).
    virtual bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar);
    // Asks the open editor to finish (it then sends its end notification).
    virtual void EndEdit();
    // The size the cell's contents want.
    virtual QSize GetCellExtent(CGridCtrl& grid, int row, int col) const;
    // The open editor's window, or null.
    virtual CWnd* GetEditWnd() const { return nullptr; }
    // The grid calls this once the end notification was applied.
    virtual void OnEndEdit() {}

    // The shared object of the plain cells.
    static CGridCell& Plain();

    // The grid's store of this cell (bound by the grid while the cell is in it).
    CGridCtrl* GetGrid() const { return m_pGrid; }
    QString GetText() const { return m_pText ? *m_pText : QString(); }
    void SetText(const QString& text);
    UINT GetFormat() const { return m_pFormat ? *m_pFormat : 0; }
    void SetFormat(UINT format);

private:
    friend class CGridCtrl;
    CGridCtrl* m_pGrid = nullptr;
    QString* m_pText = nullptr;
    UINT* m_pFormat = nullptr;
};

#define GRID_DECLARE_CELL(Class)                                                                   \
public:                                                                                            \
    static const CGridCellClass classObject;                                                       \
    const CGridCellClass* GetRuntimeClass() const override { return &classObject; }                \
    static std::unique_ptr<CGridCell> CreateCell() { return std::make_unique<Class>(); }

#define GRID_IMPLEMENT_CELL(Class) inline const CGridCellClass Class::classObject{#Class, &Class::CreateCell};

// The run-time class of a cell class, for SetCellType.
#define GRID_RUNTIME_CLASS(Class) (&Class::classObject)
