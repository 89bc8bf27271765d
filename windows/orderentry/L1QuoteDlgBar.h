#pragma once
// CL1QuoteDlgBar: the quote bar above the Level I form (dialog bar 198, id 501): the quote row's
// symbol, bid, ask, last price and volume on one line. The frame marks the row changed on each
// quote and the bar takes the row's values at most once a tick.
#include <QString>

#include "platformgui/DialogBar.h"

class CAlert;
class CBaseMsg;
class CLevelOneFrame;
class CSwRow;

class CL1QuoteDlgBar : public CDialogBar {
public:
    bool Create(CLevelOneFrame* frame);

    // The line for a row: "SYMBOL  Bid 1.23  Ask 1.24  Last 1.235  Vol 12,300" (the prices
    // that are known only).
    static QString QuoteLineText(const CSwRow& row);
    // Takes the row's values into the line (the first line of the bar).
    void RefreshQuoteLine();
    QString QuoteLine() const { return m_line; }
    int RefreshCount() const { return m_refreshes; }

    // Hooks of the frame for what the bar shows later (alerts, the one-second tick).
    void OnExchangeAlert(CBaseMsg&) {}
    void OnAlertTriggered(CAlert&) {}
    void OnTick1s() {}

private:
    CLevelOneFrame* m_frame = nullptr;
    QString m_line;
    int m_refreshes = 0;
};
