#pragma once
// CBasketFrame: the basket window: a splitter of three panes, the basket definitions with the
// controls to send one (CBasketTopView), the baskets the server reports as sent (CBasketMidView)
// and their orders (CBasketBotView). The frame owns the definitions (CBasketStore) and the
// server's basket data, keeps the window's settings in its section ("Basket-%d"; "Basket-0" holds
// the defaults of a new window) and carries the basket commands.
#include <QFont>
#include <QSet>
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

#include "app/frames/SectionSavingFrame.h"
#include "controls/MenuSplitterFrame.h"
#include "protocol/orders/BasketListMsgs.h"
#include "windows/baskets/BasketStore.h"

class CBasketTopView;
class CBasketMidView;
class CBasketBotView;
class CMenu;
class COrderUpdateItem;

// A basket as the server reports it, with the index the middle pane computes.
struct CBasketMidData {
    CBasketFields basket;
    double CalcIndex = 0;
    double WeightedSum = 0;
    double PriceSum = 0;
};

// One order of a sent basket: the cache's record of that id, or the copy an order list reply
// brought (for a basket of another day). The record is looked up each time, so that a record
// the cache let go of is never read.
struct CBasketBotData {
    qint32 recordId = 0;
    COrderUpdateItem* copy = nullptr; // owned by the frame's order copies
    const COrderUpdateItem* Order() const;
};

class CBasketFrame : public CSectionSaving<CMenuSplitterFrame> {
public:
    static constexpr int WindowType = 132;

    CBasketFrame();
    ~CBasketFrame() override;

    CBasketTopView* TopView() const { return m_top; }
    CBasketMidView* MidView() const { return m_mid; }
    CBasketBotView* BotView() const { return m_bot; }
    CBasketStore& Store() { return m_store; }
    const QFont& GridFont() const { return m_font; }

    // ---- definitions
    // A temporary basket of the symbols with that side, edited in the basket editor; nothing when
    // the list is empty.
    void CreateBasketFromSymbols(const QString& side, const QStringList& symbols);
    // Loads a basket file and shows the basket; false (with the message, if any) when it was not.
    bool LoadBasketFile(const QString& path);
    // Writes a basket's file; says so when it cannot.
    bool SaveBasket(CTemplate& basket);
    // Quote subscriptions of a basket's symbols (and its index), or of a list.
    void SubscribeQuotes(const QString& first, const QStringList& symbols, bool subscribe);
    int RoundLot() const;

    // ---- commands
    void NewBasket();
    void EditBasket(CTemplate* basket);
    void LoadBasket();
    void ExportBasket();
    void RemoveBasket();
    void RunSettings();
    // The window menu of a heading's right click.
    void BuildWindowPopup(CMenu& popup) const;

    // ---- server data
    void RegisterForUpdates(bool registering);
    void RequestBasketList();
    void RequestBasketOrderList(qint32 basketRecordId);
    void RequestOldBasketOrders();
    // A basket cancel (reason 4) or cancel and reverse (36) for the basket of that record.
    bool SendBasketCancel(qint32 basketRecordId, bool reverse);
    QString StationName() const;

    std::vector<std::unique_ptr<CBasketMidData>> m_midList;
    std::map<qint32, CBasketMidData*> m_midMap;
    std::vector<std::unique_ptr<CBasketBotData>> m_botList;
    std::map<qint32, CBasketBotData*> m_botMap;
    QSet<QString> m_quoteSymbols;
    std::map<QString, int> m_nameCounts;
    std::map<qint32, int> m_basketOrderCounts;
    QSet<qint32> m_requestedOrderLists;
    std::vector<std::unique_ptr<COrderUpdateItem>> m_orderCopies;

    // ---- settings
    void LoadSettings();
    // Into the window's section, or with toDefault into "Basket-0" when the section is "Basket-1".
    void SaveSettings(bool toDefault) override;
    void SavePlacement() override;
    void UpdateGridRowHeights();
    QStringList m_startupBaskets;
    QStringList m_shutdownBaskets;
    bool m_useStartupBaskets = false;

    // ---- CBaseFrame
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void CloseWithoutSaving() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void OnTick125ms() override;
    void OnTick250ms() override;
    void OnTick2s() override;
    void OnOrderListLoaded(char instrument) override;
    void OnAccountListComplete() override;
    void OnStartupComplete() override;

protected:
    int OnCreate() override;
    QString SectionKind() const override { return QStringLiteral("Basket"); }
    void OnClosing() override { RegisterForUpdates(false); }

private:
    void MapCommands();
    CBasketMidData* TakeBasket(const CBasketFields& fields);
    CBasketBotData* TakeOrder(qint32 recordId, COrderUpdateItem* copy, qint32 basketRecordId);
    void CollectCachedOrders();

    CBasketTopView* m_top = nullptr;
    CBasketMidView* m_mid = nullptr;
    CBasketBotView* m_bot = nullptr;
    CBasketStore m_store;
    QFont m_font;
    bool m_initDone = false;
    bool m_tick250 = false;
    QString m_openSide;
    QStringList m_openSymbols;
};
