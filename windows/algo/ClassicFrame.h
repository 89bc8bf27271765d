#pragma once
// CAoeFrame: the "Classic Algo Order Entry" window: a splitter with the stage of parent orders
// being prepared above (CAoeStagedView) and the algo orders sent from it below (CAoeOrderView).
// The frame keeps the window's settings in section "Aoe-0", feeds the panes the order updates
// and quotes they need, and owns the row rules both panes apply (strategy lists, the parameter
// cells a destination and strategy let the trader type, the slice and duration lock, the price
// type rule).
#include <QPoint>
#include <QSet>
#include <QString>

#include "controls/MenuSplitterFrame.h"
#include "controls/WindowDrag.h"

class CAoeOrderView;
class CAoePane;
struct CAoeRowTag;
class CAoeStagedView;

class CAoeFrame : public CMenuSplitterFrame {
public:
    static constexpr int WindowType = 137;
    static const QString Section;

    CAoeFrame();
    ~CAoeFrame() override;

    CAoeStagedView* StageView() const { return m_stage; }
    CAoeOrderView* OrderView() const { return m_orders; }

    void RegisterOrderUpdates(bool registering);
    void SubscribeQuotes(bool subscribing, const QSet<QString>& symbols);
    void LoadSettings();
    void SaveSettings();
    void SavePlacement() override;
    void UpdateTitle();
    void ShowWindowPopup(QPoint global);
    // "Settings...": the defaults, the stage's switches and the columns of both panes.
    void OnSettings();

    // ---- the row rules
    void FillStrategyList(int row, CAoePane& pane);
    void ApplyStrategyCells(int row, CAoePane& pane);
    void ApplySliceDurationLock(int row, CAoePane& pane);
    void ApplyPriceTypeRule(int row, CAoePane& pane);
    void ApplyRowRules(int row, CAoePane& pane);
    // "Edit Order...": the dialog of the row's strategy, its values written back on Save or Send; the
    // dialog's end code, 0 when no template fits (no dialog).
    int EditOrderRow(int row, CAoePane& pane, const CAoeRowTag* tag);
    // The real destination of a Destination text ('E').
    static QString RealDest(const QString& dest);

    // ---- CBaseFrame
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void SaveState(int instance) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void OnOrderListReset(char instrument) override;
    void OnOrderListLoaded(char instrument) override;
    void OnAccountListComplete() override;
    void OnStartupComplete() override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    void OnClose() override;
    void RunHotKey(UINT id) override;

private:
    void MapCommands();
    void DetachOrders();
    // The right button on a pane's own area (its form and labels, not its grid or buttons) moves the
    // window; a click there opens the window's menu.
    bool TranslateRightButton(const MSG& msg);
    bool IsPaneArea(CWnd* target) const;
    void WriteKey(const QString& key, const QString& value) const;

    CAoeStagedView* m_stage = nullptr;
    CAoeOrderView* m_orders = nullptr;
    bool m_closing = false;
    CWindowDrag m_drag;
};
