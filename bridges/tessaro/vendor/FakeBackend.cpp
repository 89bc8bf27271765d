/*
 * Records each request in one list, in call order, so a test can check what was asked and in which
 * sequence.
 */
#include "bridges/tessaro/vendor/FakeBackend.h"

namespace VendorT {

bool CFakeBackend::Open(const QString& host, int port, const QString& user, const QString& group,
                        const QByteArray& password)
{
    openedHost = host;
    openedPort = port;
    openedUser = user;
    openedGroup = group;
    openedPassword = password;
    return Record("Open", 0, {});
}

bool CFakeBackend::Record(const char* op, qint32 id, const QString& symbol)
{
    calls.append({QString::fromLatin1(op), id, symbol});
    // True lets the callers' && yield the result the test chose, after the call is recorded.
    return true;
}

QList<CFakeBackend::Call> CFakeBackend::Of(const QString& op) const
{
    QList<Call> out;
    for (const Call& c : calls)
        if (c.op == op) out.append(c);
    return out;
}

} // namespace VendorT
