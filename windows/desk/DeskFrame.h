#pragma once
// CDeskFrame: the "Order Desk Manager" window: a splitter with the desk order list above
// (CDeskOrderView) and the staging list below (CDeskStageView). The frame keeps the window's
// settings in its section ("Desk-%d"; "Desk-0" holds the defaults of a new window), routes the
// order updates, quotes and desk item changes to the two lists and subscribes what they show.
#include <QPoint>
#include <QString>
#include <QStringList>

#include "app/frames/SectionSavingFrame.h"
#include "controls/MenuSplitterFrame.h"

class CDeskFilterCommands;
class CDeskOrderView;
class CDeskStageView;
class CMenu;

class CDeskFrame : public CSectionSaving<CMenuSplitterFrame> {
public:
    static constexpr int WindowType = 134;
    // The order maps the desk lists its parents and child orders from: shares, futures contracts
    // and options (a futures order reaches the desk route like any other).
    static constexpr char OrderInstruments[] = {'E', 'F', 'O'};

    CDeskFrame();
    ~CDeskFrame() override;

    CDeskOrderView* OrderView() const { return m_orders; }
    CDeskStageView* StageView() const { return m_stage; }

    // The double-click action of the order list (0-8).
    int m_doubleClickAction = 1;

    void RequestQuote(const QString& symbol, bool subscribe);
    // One request for the symbols (qualified with their instrument), each once and split into
    // root and share class.
    void RequestDeskQuotes(const QStringList& symbols, bool subscribe);
    void RegisterOrderUpdates(bool registering);
    void SwitchToFocusWindow();
    void LoadSettings();
    // Into the window's section, or with toDefault into "Desk-0" when the section is "Desk-1"
    // (nothing otherwise).
    void SaveSettings(bool toDefault) override;
    // The window's place and its lists' sizes, into its section and "Desk-0".
    void SavePlacement() override;
    // "Settings...": the columns, the staging defaults, the double-click action and the desk options.
    void RunSettings();
    // The heading's menu: the window's popups and the filter commands of that list for the column type.
    void ShowHeadingMenu(QPoint global, CDeskFilterCommands& filters, int type);
    // The title with the filter file's name (empty: the trader name alone).
    void ShowFilterFile(const QString& fileName);
    // The window menu of the heading's right click: "Actions", the list's "Filter" when given, "View",
    // "System", "Exit" and "Exit All".
    void BuildWindowPopup(CMenu& popup, CMenu* filter = nullptr) const;

    // ---- CBaseFrame
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void OnTick1s() override;
    void OnOrderListReset(char instrument) override;
    void OnOrderListLoaded(char instrument) override;
    void OnDeskItemChange(CDeskStageOrder* item, char action) override;
    void OnRouteListLoaded() override;
    void OnAccountListComplete() override;
    void OnStartupComplete() override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    QString SectionKind() const override { return QStringLiteral("Desk"); }
    // The lists' filter files, offered for saving when they changed.
    void OfferChanges(bool closing) override;
    void OnClosing() override { RegisterOrderUpdates(false); }
    void RunHotKey(UINT id) override;

private:
    void MapCommands();
    void WriteKey(const QString& key, const QString& value) const;
    QString Section() const { return m_strSection; }

    CDeskOrderView* m_orders = nullptr;
    CDeskStageView* m_stage = nullptr;
    CDeskFilterCommands* m_filterTarget = nullptr; // the list whose heading was right-clicked last
    int m_filterType = -1;
};
