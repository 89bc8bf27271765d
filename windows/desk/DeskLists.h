#pragma once
// What the order desk's two lists share beyond the grid panes (controls/GridPanes.h, whose names
// DeskList also carries): the choices of their cells and the filter taken from a cell.
#include <QString>
#include <QStringList>

#include "controls/GridPanes.h"

class CDeskFilterSet;

namespace DeskList {

using namespace GridPane;

// The cache's accounts, sorted.
QStringList AccountChoices();
// The destinations of an instrument (0: of every instrument) a desk order may name: enabled, not "*",
// not of type 'A' and, unless withDesk, not routed to the desk itself; each once, in list order.
QStringList DestChoices(char instrument, bool withDesk);

// The price words, TIFs and price types a staged order may take: those the station allows ("MTL"
// and "CLO" by its region, only "DAY" and no price type for a lite station) and, bySettings, those
// the [OES-PriceTypes] lists keep. The price types end with "NONE".
QStringList PriceChoices(bool bySettings);
QStringList TifChoices(bool bySettings);
QStringList PriceTypeChoices();

// "Add/Replace Filter": the condition of a column type from a cell's text (a number, a value set
// of the text, yes when the text is yesText, or the text itself), with the row's order time
// ("YYYYMMDDHHMMSS") as its date and time.
void AddFilterFromCell(CDeskFilterSet& filter, int type, const QString& text, const QString& orderTime,
                       const QString& yesText = QStringLiteral("Yes"));

} // namespace DeskList
