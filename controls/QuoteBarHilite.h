#pragma once
// How a window's quote bar (Level I's, Algo Order Entry's) highlights its cells: the watch list's settings,
// borrowed from its default section "StockWatch-0" of the desktop file.
#include <QString>

struct QuoteBarHilite {
    int type = 3;    // "HiliteType": 2 the whole row, 3 single cells
    int mode = 3;    // "Hilite": 1 boxes, 3 coloured text, others coloured backgrounds
    int basedOn = 3; // "BasedOn": 2 the last tick, 3 the net change, 22 the change from open
    int duration = 0;
    bool finite = false;
    bool symbol = false;
    bool last = false;
    bool bidAsk = true;
    bool hiLow = false;
    bool alerts = false;
    bool buy = false;
    bool sell = false;
    bool opgInd = false;
    bool buyDay = false;
    bool sellDay = false;

    static QuoteBarHilite Read(const QString& file);
};
