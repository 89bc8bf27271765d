#pragma once
// Records, accounts, a fake view and a list window of its own for the monitor's tests.
#include <QHash>
#include <QRect>
#include <QStringList>
#include <QStringView>
#include <memory>

#include "protocol/accounts/AcctMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"
#include "protocol/orders/TradeUpdateMsgs.h"
#include "platformgui/Wnd.h"
#include "windows/monitor/TmFilter.h"
#include "windows/monitor/TmList.h"

// The account and symbol the monitor's tests trade by default.
inline const QString kTmAcct = QStringLiteral("ACC1");
inline const QString kTmSym = QStringLiteral("IBM");

// What an order and a trade of the monitor's tests have alike: the record, its account and symbol, a
// buy of the quantity given, placed at 09:30:00 on 18 December 2026.
template <class Item> Item TmUpdate(int recordId, const QString& acct, const QString& sym, int qty)
{
    Item item;
    item.m_RecordId = recordId;
    item.m_Acct = acct;
    item.m_Sym = sym;
    item.m_Side = 'B';
    item.m_Qty = qty;
    item.m_OrderTime = QStringLiteral("20261218093000");
    return item;
}

// An order of 100, all of it still to fill, last updated a second after it was placed.
inline COrderUpdateItem TmOrder(int recordId, const QString& acct = kTmAcct, const QString& sym = kTmSym)
{
    COrderUpdateItem o = TmUpdate<COrderUpdateItem>(recordId, acct, sym, 100);
    o.m_LvsQty = 100;
    o.m_UpdateTime = QStringLiteral("20261218093001");
    return o;
}

// A fill of 300 at 10.50, five seconds after its order was placed.
inline CTradeUpdateItem TmTrade(int recordId, const QString& acct = kTmAcct, const QString& sym = kTmSym)
{
    CTradeUpdateItem t = TmUpdate<CTradeUpdateItem>(recordId, acct, sym, 300);
    t.m_ExecPrice = 10.5;
    t.m_TradeTime = QStringLiteral("20261218093005");
    return t;
}

inline std::unique_ptr<CAcctItem> TmAccount(const QString& acct, const QString& group = QStringLiteral("G1"),
                                            const QString& boGroup = QStringLiteral("BG1"),
                                            const QString& boAcct = QStringLiteral("BO1"))
{
    auto a = std::make_unique<CAcctItem>();
    a->m_Acct = acct;
    a->m_GroupId = group;
    a->m_BoGroupId = boGroup;
    a->m_BoAcct = boAcct;
    return a;
}

// A view with a header of titles and a record of what the filter asked of it.
// A test's own trading monitor list on a window of its own (900 by 400) whose one account is ACC1.
inline void CreateTmList(std::unique_ptr<CAcctItem>& account, CWnd& host, std::unique_ptr<CTmList>& list)
{
    account = TmAccount(kTmAcct);
    list = std::make_unique<CTmList>([&account](QStringView acct) -> const CAcctItem* {
        return acct == account->m_Acct ? account.get() : nullptr;
    });
    host.Create({}, WS_OVERLAPPEDWINDOW, QRect(0, 0, 900, 400), nullptr, 0);
    list->Create(&host, 1);
}

class CTmFakeFilterHost : public CTmFilterHost {
public:
    explicit CTmFakeFilterHost(QList<int> ids, QStringList titles) : m_ids(std::move(ids)), m_headers(std::move(titles))
    {
        m_filtered.fill(false, m_headers.size());
    }
    int ColumnPosOf(int columnId) const override { return int(m_ids.indexOf(columnId)); }
    int HeaderCount() const override { return int(m_headers.size()); }
    QString HeaderText(int position) const override { return m_headers.value(position); }
    void SetHeaderText(int position, const QString& text) override { m_headers[position] = text; }
    void SetHeaderFiltered(int position, bool filtered) override { m_filtered[position] = filtered; }
    void RefreshRows() override { ++refreshes; }
    void SetFilterTitle(const QString& fileName) override { title = fileName; }
    void ShowFileError(const QString& path) override { errors << QStringLiteral("open:") + path; }
    Answer AskSave(const QString& question, bool) override
    {
        questions << question;
        return answer;
    }
    QString AskSavePath(const QString&) override { return savePath; }

    QList<int> m_ids;
    QStringList m_headers;
    QList<bool> m_filtered;
    int refreshes = 0;
    QString title;
    QStringList errors;
    QStringList questions;
    Answer answer = No;
    QString savePath;
};
