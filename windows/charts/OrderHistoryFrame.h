#pragma once
// COrderHistoryFrame: the log of one order or one basket, the day's stored records followed by the
// live ones of that order or basket. Every open call makes a new window; all share one section.
#include <QString>

#include "windows/charts/LogFrame.h"

class CLogListRplyMsg;

class COrderHistoryFrame : public CLogFrame {
public:
    static constexpr int WindowType = 109;

    COrderHistoryFrame();
    ~COrderHistoryFrame() override;

    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    // A new session's accounts (or a new connection) are asked for again.
    void OnStartupComplete() override { Register(true); }

    // The message types the window subscribes besides the log entries (25), by instrument letter.
    static QList<int> UpdateTypes(char instrument);

    qint32 OrderRecordId() const { return m_orderRecordId; }
    qint32 BasketRecordId() const { return m_basketRecordId; }
    char Instrument() const { return m_instrument; }

protected:
    void Place() override;
    bool WritesFrameKeys() const override { return false; }
    QString FixedSection() const override { return QStringLiteral("OrderHistory-0"); }

private:
    void Register(bool registering);
    void RequestHistory();
    void LoadReply(CLogListRplyMsg& reply);

    qint32 m_orderRecordId = 0;
    qint32 m_basketRecordId = 0;
    char m_instrument = 0;
    bool m_firstOfType = false;
};
