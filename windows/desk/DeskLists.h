#pragma once
// What the order desk's two lists share beyond the grid panes (controls/GridPanes.h, whose names
// DeskList also carries): the choices of their cells and the filter taken from a cell.
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

#include "controls/GridCtrl.h"
#include "controls/GridPanes.h"

class CDeskFilterSet;

namespace DeskList {

using namespace GridPane;

// A pane of one of the two lists: its grid filling the pane, the grid column of each column type
// (the list's headings and right alignment by type), and the grid's look and events once it is made.
class CListPane : public CPaneForm {
public:
    CGridCtrl& Grid() { return m_grid; }

    // ---- columns
    // The grid's columns as given, the rows filled again.
    void SetupColumns(const Columns& columns);
    Columns GetColumns() const;
    // The grid column of a column type (-1: not shown) and the type of a grid column (-1: none).
    int GetColumnIndex(int type) const;
    int GetColumnType(int index) const;
    virtual void RefillList() = 0;

protected:
    CListPane(UINT templateId, int gridId, std::span<const UINT> headings, std::span<const bool> right);
    void OnSize(UINT nType, int cx, int cy) override;
    // Once the grid is made (the first update that finds it): editable or not, the dark look, its
    // mouse and keys to OnGridEvent.
    void PrepareGrid(bool editable);
    virtual bool OnGridEvent(QObject* target, QEvent* e) = 0;

    CGridCtrl m_grid;
    CGridEvents m_events;
    std::vector<int> m_indexOfType;
    bool m_gridReady = false;

private:
    std::span<const UINT> m_headings;
    std::span<const bool> m_right;
};

// The cache's accounts, sorted.
QStringList AccountChoices();
// The destinations of an instrument (0: of every instrument) a desk order may name: enabled, not "*",
// not of type 'A' and, unless withDesk, not routed to the desk itself; each once, in list order.
QStringList DestChoices(char instrument, bool withDesk);

// The price words, TIFs and price types a staged order may take: those the station allows ("MTL"
// and "CLO" by its region, only "DAY" and no price type for a lite station) and, bySettings, those
// the [OES-PriceTypes] lists keep. The prices and TIFs as codes; the price types as the grid shows
// them in the language, ending with "NONE"'s word.
QStringList PriceChoices(bool bySettings);
QStringList TifChoices(bool bySettings);
QStringList PriceTypeChoices();

// "Add/Replace Filter": the condition of a column type from a cell's text (a number, a value set
// of the text, yes when the text is yesText, or the text itself), with the row's order time
// ("YYYYMMDDHHMMSS") as its date and time.
void AddFilterFromCell(CDeskFilterSet& filter, int type, const QString& text, const QString& orderTime,
                       const QString& yesText = QStringLiteral("Yes"));

} // namespace DeskList
