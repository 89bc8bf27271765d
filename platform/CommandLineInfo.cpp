/*
 * Walks the argument list and sorts each argument into a file name, a shell command, an automation
 * flag or the list of unknown switches.
 */
#include "platform/CommandLineInfo.h"

void CCommandLineInfo::ParseCommandLine(const QStringList& args)
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // A lone '/' or '-' is no switch: it goes on as a plain argument.
        const bool flag = a.size() > 1 && (a[0] == u'/' || a[0] == u'-');
        ParseParam(flag ? a.mid(1) : a, flag, i + 1 == args.size());
    }
}

void CCommandLineInfo::ParseParam(const QString& param, bool flag, bool)
{
    if (!flag) {
        if (m_strFileName.isEmpty()) {
            m_strFileName = param;
            // A command set by an earlier switch, such as AppRegister, stays.
            if (m_nShellCommand == FileNew) m_nShellCommand = FileOpen;
        }
        return;
    }
    if (param.compare(u"RegServer", Qt::CaseInsensitive) == 0 || param.compare(u"Register", Qt::CaseInsensitive) == 0)
        m_nShellCommand = AppRegister;
    else if (param.compare(u"UnregServer", Qt::CaseInsensitive) == 0 ||
             param.compare(u"Unregister", Qt::CaseInsensitive) == 0)
        m_nShellCommand = AppUnregister;
    else if (param.compare(u"Embedding", Qt::CaseInsensitive) == 0)
        m_bRunEmbedded = true;
    else if (param.compare(u"Automation", Qt::CaseInsensitive) == 0)
        m_bRunAutomated = true;
    else
        m_otherSwitches.append(param);
    // Tested after each switch, so a file named after /Embedding finds FileNothing and leaves it.
    if ((m_bRunEmbedded || m_bRunAutomated) && m_nShellCommand == FileNew) m_nShellCommand = FileNothing;
}
