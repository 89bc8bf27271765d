#pragma once
// CActLogFrame: the activity log (kind 107), the day's log records of the trader's orders,
// executions and baskets loaded in pages of 250 and then the live ones; and, with the same frame,
// the notification log (kind 143), which loads nothing and keeps only the live events that call
// for the trader's attention. Enter or a double click on a row opens its order history.
#include "windows/charts/LogEvents.h"
#include "windows/charts/LogFrame.h"

class CLogListRplyMsg;

class CActLogFrame : public CLogFrame {
public:
    static constexpr int ActivityLogType = 107;
    static constexpr int NotificationLogType = 143;
    static constexpr int PageSize = 250;

    // The variant follows the window type the frame is created for (both kinds share one template).
    CActLogFrame();
    ~CActLogFrame() override;

    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnStartupComplete() override { Register(true); }
    void SetFrameTitle(const QString& text) override;

    bool IsNotification() const { return m_notification; }
    // The subscribed message types, in order.
    static QList<int> SubscribedTypes(bool notification);
    // The session's answers for the notification tests.
    static LogEvents::CContext SessionContext();
    // The reload: rows removed, the history asked for from the start in the current order.
    void Reload();
    // Requests sent (tests): the last start record id and direction.
    qint32 LastRequestStart() const { return m_lastStart; }
    char LastRequestType() const { return m_lastType; }
    bool Loading() const { return m_loading; }
    // The reply step of the history load (the chunk rule).
    void AddReplyItems(CLogListRplyMsg& reply);
    // The selected row's order history (exactly one row, with an order or a basket).
    bool CanOpenHistory() const;

protected:
    int OnCreate() override;
    void Place() override;
    bool OpenRow() override;
    QString FixedSection() const override
    {
        return m_notification ? QStringLiteral("NotifLog-0") : QStringLiteral("ActivityLog-0");
    }

private:
    void Register(bool registering);
    void RequestLog(qint32 start);

    bool m_notification = false;
    bool m_loading = false;
    qint32 m_lastStart = -1;
    char m_lastType = 0;
};
