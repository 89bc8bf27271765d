/*
 * Turns the command-line arguments into the members the session reads. ParseParam tries the
 * switches that carry a value, then the table of plain flags, and hands whatever is left to the
 * base class. The password takes another road: TakePasswordFromEnvironment fills it, ClearPassword
 * wipes it, and LogText drops the switch that could carry one before the arguments are joined for
 * the log.
 */
#include "core/session/CmdLineInfo.h"

#include <cstdlib>

#include "platform/WireFormat.h"

namespace {
// A switch without a value sets its flag; "DDE" is accepted and sets nothing.
struct CSwitch {
    const char16_t* name;
    bool CJxCmdLineInfo::*flag;
    bool value;
};

constexpr CSwitch Switches[] = {
    {u"DDE", nullptr, false},
    {u"Admin", &CJxCmdLineInfo::m_bAdmin, true},
    {u"NoAxDelay", &CJxCmdLineInfo::m_bAxDelay, false},
    {u"OTFiles", &CJxCmdLineInfo::m_bOtFiles, true},
    {u"ListOE", &CJxCmdLineInfo::m_bListOe, true},
    {u"Multi", &CJxCmdLineInfo::m_bMulti, true},
    {u"JuxMulti", &CJxCmdLineInfo::m_bMulti, true},
    {u"SheetQuotes", &CJxCmdLineInfo::m_bSheetQuotes, true},
    {u"SymCode", &CJxCmdLineInfo::m_bSymCode, true},
    {u"Encrypt", &CJxCmdLineInfo::m_bEncrypt, true},
    {u"ServerParams", &CJxCmdLineInfo::m_bServerParams, true},
    {u"Ferrow", &CJxCmdLineInfo::m_bFerrow, true},
    {u"NoFixCross", &CJxCmdLineInfo::m_bFixCross, false},
    {u"Billing", &CJxCmdLineInfo::m_bBilling, true},
    {u"QcsStress", &CJxCmdLineInfo::m_bQcsStress, true},
    {u"MoreQuotes", &CJxCmdLineInfo::m_bMoreQuotes, true},
    {u"Torvane", &CJxCmdLineInfo::m_bTorvane, true},
};
} // namespace

void CJxCmdLineInfo::ParseParam(const QString& param, bool flag, bool last)
{
    QString v;
    if (Match(param, u"QuoteServerIP:", &v)) {
        m_quoteServerIps.append(v);
    } else if (Match(param, u"Password:", &v)) {
        if (!v.isEmpty()) m_bPasswordIgnored = true;
        WipeText(v);
    } else if (Match(param, u"QuoteServerPort:", &v)) {
        m_quoteServerPorts.append(Wire::ToInt(v));
    } else if (Match(param, u"Cs:", &v)) {
        // Parsed into locals, so a text that ReadAddressPort refuses leaves the server address and
        // port as they were.
        QString address;
        int port = 0;
        if (ReadAddressPort(v, address, port)) {
            m_strServerIp = address;
            m_nServerPort = port;
        }
    } else if (Match(param, u"Qcs:", &v)) {
        QString address;
        int port = 0;
        if (ReadAddressPort(v, address, port)) {
            // Both lists grow together and only after the pair has parsed, so a refused "Qcs:"
            // cannot add an address without its port.
            m_quoteServerIps.append(address);
            m_quoteServerPorts.append(port);
        }
    } else if (Match(param, u"Label:", &v)) {
        m_strLabel = v;
    } else {
        for (const CSwitch& s : Switches)
            if (Match(param, QStringView(s.name))) {
                // The return counts even for the null flag of "DDE": the match ends here and the
                // base class does not see the switch.
                if (s.flag) this->*s.flag = s.value;
                return;
            }
        CBaseCmdLineInfo::ParseParam(param, flag, last);
    }
}

void CJxCmdLineInfo::TakePasswordFromEnvironment()
{
    const char* value = getenv(PasswordVariable);
    if (!value) return;
    ClearPassword();
    // Converted before the loop below, because value points at the environment's own characters,
    // which that loop zeroes.
    m_strPassword = QString::fromLocal8Bit(value);
    // Overwrite the environment's copy before removing it.
    for (char* p = const_cast<char*>(value); *p; ++p)
        *p = 0;
    unsetenv(PasswordVariable);
}

void CJxCmdLineInfo::ClearPassword()
{
    WipeText(m_strPassword);
}

QString CJxCmdLineInfo::LogText(const QStringList& args)
{
    QStringList kept;
    for (const QString& a : args) {
        // One leading '/' or '-' is skipped for the test only: "/Password:abc" and "Password:abc"
        // are both dropped, while "-Admin" is kept with its dash.
        const QString bare = a.size() > 1 && (a[0] == u'/' || a[0] == u'-') ? a.mid(1) : a;
        if (bare.startsWith(u"Password:", Qt::CaseInsensitive)) continue;
        kept.append(a.contains(u' ') ? u'"' + a + u'"' : a);
    }
    return kept.join(u' ');
}
