// CGlobal: small operations that several windows share (their widget parts are in
// app/frames/SharedWidgetOps.cpp).
#include <algorithm>

#include "core/cache/RegBase.h"
#include "core/cache/WindowHost.h"
#include "core/global/Global.h"
#include "core/global/SharedObjects.h"
#include "core/session/SocketThread.h"
#include "protocol/transport/DataSocket.h"

// Brackets already in the host's names are stripped before the sort and put back after it, so
// "[abc]" and "abc" come out as the same text. Any instrument other than 'E' or 'O' gives an empty
// list.
QStringList CGlobal::GetMultiDestListTexts(char instrument)
{
    if (instrument != 'E' && instrument != 'O') return {};
    QStringList names = GetWindowHost().MultiDestListNames(instrument);
    for (QString& name : names) {
        name.remove(u'[');
        name.remove(u']');
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    QStringList texts;
    for (const QString& name : names) {
        const QString text = u'[' + name + u']';
        // The sort is case-sensitive but this test is not: of "ABC" and "abc", the upper-case name
        // sorts first and is the one kept.
        if (!texts.contains(text, Qt::CaseInsensitive)) texts.append(text);
    }
    return texts;
}

QStringList GlobalMultiDestListTexts(char instrument)
{
    return Global().GetMultiDestListTexts(instrument);
}

// ---------------------------------------------------------------- windows and connections

CRegBase* CGlobal::FindOpenFrame(CRegBase* window)
{
    if (!window) return nullptr;
    // The pointer is only looked up among the open windows, not followed here, and comes back
    // unchanged when found.
    return GetWindowHost().OpenWindows().contains(window) ? window : nullptr;
}

// The data socket is tried first, so it wins over a quote link with the same address. The untyped
// result does not tell which of the two kinds was found.
void* CGlobal::FindConnectionByAddress(const QString& address)
{
    if (m_pDataSocket && m_pDataSocket->m_connectHost == address) return m_pDataSocket;
    for (CSocketThread* link : m_quoteConns)
        if (link->m_serverAddress == address) return link;
    return nullptr;
}

void CGlobal::SetStatusText(int pane, const QString& text)
{
    GetWindowHost().SetStatusText(pane, text);
}
