#pragma once
// CAxBook: the book object (JUXBook): registrations of a symbol's book from one source, whose
// changes come as its events, and the best bid and ask kept for each registered book.
#include "automation/AxObject.h"

class CAxServer;

class CAxBook : public CAxObject {
public:
    CAxBook(const CAxClass& cls, CAxServer& server);

    bool HandleCall(const QDBusMessage& call, const QDBusConnection& bus) override;
    bool GetProperty(const CAxMember& property, QVariant& value) override;
    void OnRequestReply(CBaseMsg& msg) override;
    // Its events held for a client that does not read go with it.
    void OnFinalRelease() override;
    bool Detached() const { return m_detached; }

private:
    void PostRegistration(const QString& symbol, const QString& source, bool registering);

    CAxServer& m_server;
    bool m_detached = false;
};
