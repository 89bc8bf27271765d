/*
 * Stores the switches whose names it knows in members and passes other parameters to the base
 * class. ParseParam handles one argument at a time and tries the names through Match in source
 * order, so the first test that fits takes it. ReadAddressPort splits an address and port pair and
 * writes its results only on success.
 */
#include "platform/BaseCmdLineInfo.h"

#include "platform/WireFormat.h"

void WipeText(QString& text)
{
    // Only this copy's characters can be reached: texts shared with others stay.
    text.fill(QChar(0));
    text.clear();
}

bool CBaseCmdLineInfo::Match(const QString& param, QStringView name, QString* value)
{
    if (!param.startsWith(name, Qt::CaseInsensitive)) return false;
    if (value) *value = param.mid(name.size());
    return true;
}

bool CBaseCmdLineInfo::ReadAddressPort(const QString& value, QString& address, int& port)
{
    const qsizetype colon = value.indexOf(u':');
    // Without a colon indexOf gives -1, and a leading colon gives 0: both are refused here.
    if (colon <= 0 || colon > 99) return false;
    // %d: blanks, a sign, then at least one digit.
    qsizetype i = colon + 1;
    while (i < value.size() && value[i].isSpace() && value[i].unicode() < 128)
        ++i;
    if (i < value.size() && (value[i] == u'+' || value[i] == u'-')) ++i;
    if (i >= value.size() || !(value[i] >= u'0' && value[i] <= u'9')) return false;
    address = value.left(colon);
    port = Wire::ToInt(value.mid(colon + 1));
    return true;
}

void CBaseCmdLineInfo::ParseParam(const QString& param, bool flag, bool last)
{
    QString v;
    // The tests ignore flag, so a plain argument such as Side:B is stored like a switch.
    if (Match(param, u"Pid:", &v))
        m_strPid = v.toUpper();
    else if (Match(param, u"OriginPid:", &v))
        m_strOriginPid = v.toUpper();
    else if (Match(param, u"ServerIP:", &v))
        m_strServerIp = v;
    else if (Match(param, u"ServerPort:", &v))
        m_nServerPort = Wire::ToInt(v);
    else if (Match(param, u"AppID:", &v))
        m_nAppId = Wire::ToInt(v);
    else if (Match(param, u"Mgr"))
        m_bMgr = true;
    else if (Match(param, u"Acct:", &v))
        m_strAcct = v;
    else if (Match(param, u"Sym:", &v))
        m_strSym = v;
    else if (Match(param, u"NoQuote"))
        m_bQuotes = false;
    else if (Match(param, u"Group:", &v))
        m_nGroup = Wire::ToInt(v);
    else if (Match(param, u"Startup"))
        m_bStartup = true;
    else if (Match(param, u"Side:", &v))
        m_strSide = v;
    else
        CCommandLineInfo::ParseParam(param, flag, last);
}
