#pragma once
// Shared pieces of the core tests: a global services object of the test's own with a
// recording window layer, recording receivers, received messages made from encoded
// ones, and data sockets whose far end the test reads.
#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "core/cache/BaseCache.h"
#include "core/cache/MsgHandler.h"
#include "core/cache/OldRegistration.h"
#include "core/cache/RegTable.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/global/GlobalSessionSeams.h"
#include "protocol/MsgFactory.h"
#include "protocol/marketdata/QuoteMsgs.h"
#include "protocol/transport/DataSocket.h"
#include "protocol/transport/ReceivedMsg.h"

// A receiver that records what reaches it.
class TestReceiver : public CRegBase {
public:
    explicit TestReceiver(qint32 id, int windowType = 0) : m_id(id), m_type(windowType) {}
    qint32 ReceiverId() const override { return m_id; }
    int WindowType() const override { return m_type; }
    void OnServerMessage(CBaseMsg& msg, void* item) override
    {
        messages.push_back({msg.GetType(), msg.m_Object, item});
        if (onMessage) onMessage(msg, item);
    }
    void OnRequestReply(CBaseMsg& msg) override { replies.push_back(msg.GetType()); }
    void RequestQuoteData(CBaseMsg&) override { ++quoteData; }
    void OnOrderListLoaded(char instrument) override { orderListsLoaded += instrument; }

    struct Got {
        int type;
        QString key;
        void* item;
    };
    std::vector<Got> messages;
    std::vector<int> replies;
    int quoteData = 0;
    QByteArray orderListsLoaded;
    std::function<void(CBaseMsg&, void*)> onMessage;

private:
    qint32 m_id;
    int m_type;
};

// A window layer that has the test's windows and records what it is asked.
class TestHost : public CWindowHost {
public:
    QList<CRegBase*> OpenWindows() override { return windows; }
    CRegBase* MainWindow() override { return mainWindow; }
    void SendQuoteRequest(CQuoteRqstMsg& request, CRegBase*) override { quoteRequests.append(request.m_Sym); }
    void SendBookRequest(CBookRqstMsg& request, CRegBase*) override;
    void SendMdBookRequest(CBookRqstMsg& request, CRegBase*) override;
    int ReadSettingInt(const QString& section, const QString& key, int defaultValue) override
    {
        return settings.value(section + QLatin1Char('/') + key, defaultValue);
    }
    QString ReadSettingString(const QString&, const QString& key) override { return texts.value(key); }
    void ShowReportWindow(const CReportNotice& notice) override { notices.push_back(notice); }
    void ShowMessageBox(const QString& text, int icon) override { boxes.append(text); }
    void Beep() override { ++beeps; }
    void PlaySoundFile(const QString& file) override { sounds.append(file); }
    bool RunLoginRejectDialog(CLoginMsg&) override
    {
        ++dialogs;
        return dialogAnswer;
    }
    bool RunNewPasswordDialog(CLoginMsg&, QString& password) override
    {
        ++dialogs;
        password = QStringLiteral("new-secret");
        return dialogAnswer;
    }
    bool RunLoginConnectionsDialog(CLoginMsg&, QStringList& texts) override
    {
        ++dialogs;
        texts = connectionTexts;
        return dialogAnswer;
    }
    void ExitProgram(bool confirm) override { exits.append(confirm); }
    void SetMainTitle(const QString& text) override { title = text; }

    QList<CRegBase*> windows;
    CRegBase* mainWindow = nullptr;
    QList<QStringList> quoteRequests;
    QStringList bookRequests;     // "sym@origin"
    QStringList mdBookRequests;   // "sym@origin"
    QHash<QString, int> settings; // "section/key"
    QHash<QString, QString> texts;
    std::vector<CReportNotice> notices;
    QStringList boxes;
    int beeps = 0;
    QStringList sounds;
    int dialogs = 0;
    bool dialogAnswer = true;
    QStringList connectionTexts;
    QList<bool> exits;
    QString title;
};

// A global services object of the test's own, with the test host installed.
struct CoreFixture {
    CGlobal g;
    TestHost host;
    CoreFixture() { g.SetWindowHost(&host); }
    ~CoreFixture() { g.SetWindowHost(nullptr); }
    CGlobal::CSessionSeams& seams() { return g.Seams(); }
    CBaseCache& cache() { return g.GetCache(); }
    CMsgHandler& handler() { return g.GetMsgHandler(); }
};

// The received form of a message: encoded, then cut as a connection cuts it.
std::unique_ptr<CBaseMsg> Received(CBaseMsg& msg);
// The same, built into its class on the worker's way.
std::unique_ptr<CBaseMsg> Typed(CBaseMsg& msg);
// A binary quote frame as received.
std::unique_ptr<CBaseMsg> ReceivedQuote(CQuoteMsg& quote);

// A data socket whose far end is the test's: what the socket sends can be read there.
struct SocketPair {
    std::unique_ptr<CDataSocket> socket;
    int far = -1;
    explicit SocketPair(qint64 threadId = 0, int state = SocketStates::Ok);
    ~SocketPair();
    QByteArray Read(); // what has arrived, without waiting
    void Release() { (void)socket.release(); }
};

// Chdir into a temporary folder for the test's INI files.
struct TempCwd {
    QTemporaryDir dir;
    QString old = QDir::currentPath();
    TempCwd() { QDir::setCurrent(dir.path()); }
    ~TempCwd() { QDir::setCurrent(old); }
};
