#pragma once
// CTradingMonitorFrame: the Trading Monitor window (kind 156). It subscribes the station's order
// and execution updates for every account and hands them to its list (CTmList) by date, loads
// the prior date's lists page by page, and runs the commands of its menu and row menu.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

#include "app/frames/BaseFrame.h"

class CDialogBar;
class CJuxStatusBar;
class CTmList;
class COrderListRplyMsg;
class CTradeListRplyMsg;
class CTradeUpdateMsg;

class CTradingMonitorFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 156;
    static constexpr int PageSize = 250;

    CTradingMonitorFrame();
    ~CTradingMonitorFrame() override;

    CTmList* List() const { return m_list; }
    CJuxStatusBar* StatusBar() const { return m_statusBar; }
    CDialogBar* TabBar() const { return m_tabBar.get(); }
    CDialogBar* InstrumentBar() const { return m_instBar.get(); }

    // ---- tabs
    void SelectTab(int tab);
    // "Prior &Date...": the date asked; on OK the tab's rows go and the lists of the date are asked.
    void OnPriorDate();
    // The prior-date dialog: true with the chosen date on OK. A plain date dialog unless set.
    std::function<bool(QDate& date)> AskPriorDate;
    void SetTabText(int tab, const QString& text);

    // ---- prior-date lists, page by page per instrument (E, F, O, X)
    void RequestPriorTrades(const QString& date, qint32 start, char instrument);
    void RequestPriorOrders(const QString& date, qint32 start, char instrument);
    bool PriorTradesLoading = false;
    bool PriorTradesComplete = false;
    qint32 PriorTradeLastId = 0;
    bool PriorOrdersLoading = false;
    bool PriorOrdersComplete = false;
    qint32 PriorOrderLastId = 0;
    bool TodayOrdersLoaded = false;
    bool TodayTradesLoaded = false;

    // ---- actions on the selection
    void CancelMarked();
    void CancelSelected();
    void ShowHistory();
    // The row menu at a screen point; rows stay held (not deleted) while it is open.
    void ShowRowMenu(QPoint screen);

    // The execution alerts of the settings: beep, sound, report window.
    void AlertExecution(const CTradeUpdateMsg& update);
    void UpdateCounts();
    void ApplyInstrumentBoxes();

    // ---- CBaseFrame
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnTick125ms() override;
    void OnTick1s() override;
    void OnTick2s() override;
    void OnOrderListLoaded(char instrument) override;
    void OnTradeListLoaded(char instrument) override;
    void OnAccountListComplete() override;
    void OnStartupComplete() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void CloseWithoutSaving() override;
    void SaveStateAndClose(int instance) override;
    void SaveState(int instance) override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // Reads the window's section into the list; writes it (own section, or the template copy).
    void LoadSettings();
    void SaveSettings(bool templateCopy);

protected:
    int OnCreate() override;
    void OnClose() override;

private:
    void MapCommands();
    void ReadBarSwitches();
    bool CreateBars();
    void Subscribe(bool registering);
    void OnPriorOrderPage(COrderListRplyMsg& reply);
    void OnPriorTradePage(CTradeListRplyMsg& reply);
    void ShowMessage(const QString& text);
    QString TypeName() const;

    CTmList* m_list = nullptr;
    CJuxStatusBar* m_statusBar = nullptr;
    std::unique_ptr<CDialogBar> m_tabBar;
    std::unique_ptr<CDialogBar> m_instBar;
    bool m_showInstBar = false;
    char m_monitorInstrument = 0;
    QString m_symbolFilter;
    QString m_accountFilter;
    char m_pendingOrderInstrument = 0;
    qint32 m_pendingOrderId = 0;
    bool m_closed = false;
    bool m_closeGuard = false;
};
