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

inline COrderUpdateItem TmOrder(int recordId, const QString& acct = QStringLiteral("ACC1"),
                                const QString& sym = QStringLiteral("IBM"))
{
    COrderUpdateItem o;
    o.m_RecordId = recordId;
    o.m_Acct = acct;
    o.m_Sym = sym;
    o.m_Side = 'B';
    o.m_Qty = 100;
    o.m_LvsQty = 100;
    o.m_OrderTime = QStringLiteral("20261218093000");
    o.m_UpdateTime = QStringLiteral("20261218093001");
    return o;
}

inline CTradeUpdateItem TmTrade(int recordId, const QString& acct = QStringLiteral("ACC1"),
                                const QString& sym = QStringLiteral("IBM"))
{
    CTradeUpdateItem t;
    t.m_RecordId = recordId;
    t.m_Acct = acct;
    t.m_Sym = sym;
    t.m_Side = 'B';
    t.m_Qty = 300;
    t.m_ExecPrice = 10.5;
    t.m_TradeTime = QStringLiteral("20261218093005");
    t.m_OrderTime = QStringLiteral("20261218093000");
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
    account = TmAccount(QStringLiteral("ACC1"));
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
    void ShowFileError(const QString& path, bool otherFormat) override
    {
        errors << (otherFormat ? QStringLiteral("other:") : QStringLiteral("open:")) + path;
    }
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
