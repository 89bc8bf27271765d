#pragma once
// COptionsOeStatusBar: the Options Order Entry window's status bar: the latest log, order or
// execution text, the primary market, the mail indicator and the trader's position in the contract.
#include <QString>
#include <memory>

#include "controls/JuxStatic.h"
#include "controls/MailStatic.h"
#include "controls/StretchingPaneRow.h"
#include "platform/ColorRef.h"
#include "platformgui/DialogBar.h"

class COptionsOeFrame;
class QObject;

class COptionsOeStatusBar : public CDialogBar {
public:
    COptionsOeStatusBar();
    ~COptionsOeStatusBar() override;

    bool Create(COptionsOeFrame* frame);
    // "Long %d" white on navy, "Short %d" (the magnitude) white on maroon, "Flat" in the pane's colours.
    void UpdatePositionPane(qint32 quantity);
    // "M" white on blue while mail waits, an empty dark pane otherwise; redrawn only when that changes.
    void UpdateMailPane();
    // The message and primary-market panes emptied and the position "Flat" (a new symbol).
    void Reset();
    void ShowMessage(const QString& text, COLORREF colour);
    void ShowPrimaryMarket(const QString& text);
    // The panes' tips ("Position", "Mail Message" ...) on or off, as the window's Tool Tips switch.
    void SetToolTipsActive(bool on);
    // A press on the position pane: its magnitude into the form's quantity.
    void TakePositionIntoQuantity();
    CJuxStatic& Pane(UINT id);
    qint32 PositionShown() const { return m_position; }
    // Wider or narrower: the message pane takes the difference, the other three move with the edge.
    void OnSize(UINT nType, int cx, int cy) override;

private:
    class CClickWatch;
    COptionsOeFrame* m_frame = nullptr;
    CJuxStatic m_positionPane, m_messagePane, m_primaryPane;
    CMailStatic m_mailPane;
    std::unique_ptr<QObject> m_clickWatch;
    qint32 m_position = 0;
    CStretchingPaneRow m_row; // the message pane stretches; primary market, mail and position move
};
