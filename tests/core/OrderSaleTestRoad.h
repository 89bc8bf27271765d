/*
 * Lets a test put sale orders through the checks with scripted answers in place of real dialogs. A
 * test fills the cache with accounts, positions and open orders, then sends an order; SaleRulesUi
 * notes each question before answering it, and PartsSink turns what comes out into short strings
 * to compare. Cancels are kept apart from the parts, as they may reach the sink or the socket, and
 * SaleRoad joins the two. Answers and the question hook must be set before the send, since they
 * are read while it runs.
 */
#pragma once
// The order road of the sale and options checks: scripted dialogs and sounds, accounts with
// their rule words, positions, open orders, and a send that records each part.
#include <memory>

#include "common/CoreTestUtil.h"
#include "core/cache/PositionItemEx.h"
#include "core/orders/OrderChecker.h"
#include "OrderCheckTestUi.h"
#include "protocol/accounts/AcctMsgs.h"
#include "protocol/accounts/PositionMsgs.h"
#include "protocol/orders/OrderMsgs.h"
#include "protocol/orders/OrderUpdateMsgs.h"

// Dialogs read "strict|caption|order line" or "ask|caption|order line".
class SaleRulesUi : public ScriptedUi {
public:
    bool ConfirmOpenSells(CDataSocket*, CRegBase*, const COrderMsg&, const QString& header, const QString&) override
    {
        openSells.append(header);
        // The hook runs before the answer is read, so it stands for messages that arrive while the
        // dialog is up, and it may still change the answer.
        if (onQuestion) onQuestion();
        return openSellsAnswer;
    }
    int ShowPositionRules(CDataSocket*, CRegBase*, bool, bool strict, const QString&, const QString& line,
                          const QString& caption) override
    {
        dialogs.append(QString(strict ? "strict|" : "ask|") + caption + '|' + line);
        if (onQuestion) onQuestion();
        // A strict dialog leaves no choice, so it returns 1 whatever is scripted.
        return strict ? 1 : rulesAnswer;
    }
    QString ReadSettingText(const QString& section, const QString& key) override { return texts.value(section + '/' + key); }
    void RejectBeep() override { ++beeps; }
    void PlayRejectSound(const QString& file) override { sounds.append(file); }
    QStringList openSells, dialogs, sounds;
    QHash<QString, QString> texts;
    bool openSellsAnswer = true;
    int rulesAnswer = 2;
    int beeps = 0;
};

// Each part as "S300" (side and quantity) with "/C" or "/O" for a marked open/close.
class PartsSink : public IOrderSendSink {
public:
    bool Send(COrderMsg& msg) override
    {
        // Cancels succeed even when works is false. An order part is noted before its failure is
        // returned, so parts lists attempts, not successes.
        if (msg.HasReason(MsgReasons::Cancel)) {
            cancels.push_back(msg.m_RecordId); // the cache's cancels take the same road
            return true;
        }
        QString part = QChar(msg.m_Side) + QString::number(msg.m_Qty);
        // A sell of 300 marked 'C' with m_CoverPos set reads "S300/C+"; without an open/close mark
        // the plus is left out too.
        if (msg.m_OpenClose) part += '/' + QString(QChar(msg.m_OpenClose)) + (msg.m_CoverPos ? "+" : "");
        parts.append(part);
        return works;
    }
    QStringList parts;
    std::vector<qint32> cancels;
    bool works = true;
};

struct SaleRoad : OrderRoad<SaleRulesUi, PartsSink> {
    SocketPair server;
    SaleRoad()
    {
        UseDataSocket(server);
        g.m_cmdInfo.m_strPid = "TRADER1";
        g.m_stationCfg.m_features[0] = 0x100000; // options
        Account("A1");
    }
    // The reference points into the cache, so it is good only until the account list is cleared. A
    // group is filed both on the item and in the cache's map.
    CAcctItem& Account(const QString& acct, const QString& group = QString())
    {
        CAcctItem& raw = AddAccountTo(cache(), acct);
        raw.m_BoGroupId = group;
        if (!group.isEmpty()) cache().m_accountGroups[acct] = group;
        return raw;
    }
    CAcctItem& A1() { return *cache().FindAccount(QStringLiteral("A1")); }
    void Position(const char* acct, const char* sym, int qty, char instrument = 'E')
    {
        CPositionItem p;
        FillPosition(p, acct, sym, qty, 0, 0, instrument);
        StoreNewPosition(cache(), p);
    }
    void OpenOrder(qint32 id, char side, int leaves, double limit, const char* sym = "IBM", const char* acct = "A1",
                   char instrument = 'E')
    {
        COrderUpdateMsg u;
        FillOpenOrder(u, id, sym, side, limit, acct, leaves);
        cache().UpdateOrder(u, instrument);
    }
    static std::unique_ptr<COrderMsg> Order(char side, int qty, double limit = 10.0, const char* sym = "IBM",
                                            char instrument = 'E')
    {
        return DayLimitOrder(side, qty, limit, sym, instrument);
    }
    // The record ids of the cancels that went to the server.
    std::vector<qint32> Cancels()
    {
        // Taking the list empties it, so a second call doesn't report the same sink cancels again.
        std::vector<qint32> ids = std::exchange(sink.cancels, {});
        for (auto& m : server.Sent(MsgTypes::OrderMsg))
            if (auto* order = dynamic_cast<COrderMsg*>(m.get()); order && order->HasReason(MsgReasons::Cancel))
                ids.push_back(order->m_RecordId);
        return ids;
    }
};
