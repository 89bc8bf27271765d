// The workstation's command line: every switch, the password rule, the log form.
#include <gtest/gtest.h>

#include <functional>

#include "common/TestHooks.h"
#include "core/global/Global.h"
#include "core/session/CmdLineInfo.h"
#include "platform/Tls.h"
#include "session/SessionTestUtil.h"

namespace {

CJxCmdLineInfo Parse(const QStringList& args)
{
    CJxCmdLineInfo info;
    info.ParseCommandLine(args);
    return info;
}

} // namespace

TEST(CmdLine, EverySwitch)
{
    using Check = std::function<bool(const CJxCmdLineInfo&)>;
    const struct {
        const char* arg;
        Check check;
    } cases[] = {
        {"/QuoteServerIP:10.1.1.1", [](auto& i) { return i.m_quoteServerIps == QStringList{"10.1.1.1"}; }},
        {"/QuoteServerPort:7001", [](auto& i) { return i.m_quoteServerPorts == QList<int>{7001}; }},
        {"/Cs:10.0.0.1:19000", [](auto& i) { return i.m_strServerIp == "10.0.0.1" && i.m_nServerPort == 19000; }},
        {"/Qcs:q1:7002",
         [](auto& i) { return i.m_quoteServerIps == QStringList{"q1"} && i.m_quoteServerPorts == QList<int>{7002}; }},
        {"/DDE", [](auto& i) { return i.m_otherSwitches.isEmpty() && i.m_strFileName.isEmpty(); }},
        {"/Admin", [](auto& i) { return i.m_bAdmin; }},
        {"/NoAxDelay", [](auto& i) { return !i.m_bAxDelay; }},
        {"/OTFiles", [](auto& i) { return i.m_bOtFiles; }},
        {"/ListOE", [](auto& i) { return i.m_bListOe; }},
        {"/Multi", [](auto& i) { return i.m_bMulti; }},
        {"/JuxMulti", [](auto& i) { return i.m_bMulti; }},
        {"/SheetQuotes", [](auto& i) { return i.m_bSheetQuotes; }},
        {"/SymCode", [](auto& i) { return i.m_bSymCode; }},
        {"/Encrypt", [](auto& i) { return i.m_bEncrypt; }},
        {"/ServerParams", [](auto& i) { return i.m_bServerParams; }},
        {"/Ferrow", [](auto& i) { return i.m_bFerrow; }},
        {"/Label:Desk 2", [](auto& i) { return i.m_strLabel == "Desk 2"; }},
        {"/NoFixCross", [](auto& i) { return !i.m_bFixCross; }},
        {"/Billing", [](auto& i) { return i.m_bBilling; }},
        {"/QcsStress", [](auto& i) { return i.m_bQcsStress; }},
        {"/MoreQuotes", [](auto& i) { return i.m_bMoreQuotes; }},
        {"/Torvane", [](auto& i) { return i.m_bTorvane; }},
        {"/Pid:abc", [](auto& i) { return i.m_strPid == "ABC"; }},
        {"Pid:abc", [](auto& i) { return i.m_strPid == "ABC"; }},
        {"-pid:abc", [](auto& i) { return i.m_strPid == "ABC"; }},
        {"/OriginPid:xy", [](auto& i) { return i.m_strOriginPid == "XY"; }},
        {"/ServerIP:10.2.2.2", [](auto& i) { return i.m_strServerIp == "10.2.2.2"; }},
        {"/ServerPort:19001", [](auto& i) { return i.m_nServerPort == 19001; }},
        {"/AppID:7", [](auto& i) { return i.m_nAppId == 7; }},
        {"/Mgr", [](auto& i) { return i.m_bMgr; }},
        {"/Acct:A1", [](auto& i) { return i.m_strAcct == "A1"; }},
        {"/Sym:IBM", [](auto& i) { return i.m_strSym == "IBM"; }},
        {"/NoQuote", [](auto& i) { return !i.m_bQuotes; }},
        {"/Group:3", [](auto& i) { return i.m_nGroup == 3; }},
        {"/Startup", [](auto& i) { return i.m_bStartup; }},
        {"/Side:B", [](auto& i) { return i.m_strSide == "B"; }},
        // Case is ignored for the name's length; a longer word still matches.
        {"/admin", [](auto& i) { return i.m_bAdmin; }},
        {"/Administrator", [](auto& i) { return i.m_bAdmin; }},
        {"/MultiX", [](auto& i) { return i.m_bMulti; }},
        // A number reads as atoi does.
        {"/Group:12abc", [](auto& i) { return i.m_nGroup == 12; }},
        {"/Group:", [](auto& i) { return i.m_nGroup == 0; }},
        // Unknown switches go to the class library's part.
        {"/Embedding", [](auto& i) { return i.m_bRunEmbedded; }},
        {"/RegServer", [](auto& i) { return i.m_nShellCommand == CCommandLineInfo::AppRegister; }},
        {"/Whatever", [](auto& i) { return i.m_otherSwitches == QStringList{"Whatever"}; }},
        {"layout.lyt", [](auto& i) { return i.m_strFileName == "layout.lyt"; }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.check(Parse({QString::fromUtf8(c.arg)}))) << c.arg;

    const CJxCmdLineInfo defaults = Parse({});
    EXPECT_TRUE(defaults.m_bQuotes && defaults.m_bAxDelay && defaults.m_bFixCross);
    EXPECT_FALSE(defaults.m_bAdmin || defaults.m_bServerParams || defaults.m_bTorvane || defaults.m_bMulti);
}

TEST(CmdLine, ServerAddresses)
{
    // An address without a port, or an address longer than 99 characters, changes nothing.
    for (const QString& bad : {QString("/Cs:10.0.0.1"), QString("/Cs:10.0.0.1:"), QString("/Cs::19000"),
                               "/Cs:" + QString(100, 'a') + ":19000"}) {
        const CJxCmdLineInfo i = Parse({"/ServerIP:old", "/ServerPort:5", bad});
        EXPECT_EQ(i.m_strServerIp, "old") << bad;
        EXPECT_EQ(i.m_nServerPort, 5) << bad;
    }
    EXPECT_EQ(Parse({"/Cs:" + QString(99, 'a') + ":1"}).m_strServerIp, QString(99, 'a'));

    const CJxCmdLineInfo two = Parse({"/Qcs:a:1", "/Qcs:b:2"});
    EXPECT_EQ(two.m_quoteServerIps, (QStringList{"a", "b"}));
    EXPECT_EQ(two.m_quoteServerPorts, (QList<int>{1, 2}));
    // Separate switches fill one list each; they pair up to the shorter.
    const CJxCmdLineInfo split = Parse({"/QuoteServerIP:a", "/QuoteServerIP:b", "/QuoteServerPort:1"});
    EXPECT_EQ(split.m_quoteServerIps.size(), 2);
    EXPECT_EQ(split.m_quoteServerPorts, QList<int>{1});
}

TEST(CmdLine, PasswordComesOnlyFromTheEnvironment)
{
    // A password written on the command line is ignored, and said so.
    qunsetenv(CJxCmdLineInfo::PasswordVariable);
    CJxCmdLineInfo i = Parse({"/Pid:demo", "/Password:literal"});
    i.TakePasswordFromEnvironment();
    EXPECT_TRUE(i.m_strPassword.isEmpty());
    EXPECT_TRUE(i.m_bPasswordIgnored);
    EXPECT_FALSE(Parse({"/Password:"}).m_bPasswordIgnored);

    // ORVIX_PASSWORD is the command line's password, and leaves the environment.
    qputenv(CJxCmdLineInfo::PasswordVariable, "s3cret pass");
    CJxCmdLineInfo j = Parse({"/Pid:demo", "/Password:literal"});
    j.TakePasswordFromEnvironment();
    EXPECT_EQ(j.m_strPassword, "s3cret pass");
    EXPECT_FALSE(qEnvironmentVariableIsSet(CJxCmdLineInfo::PasswordVariable));
    j.ClearPassword();
    EXPECT_TRUE(j.m_strPassword.isEmpty());
}

TEST(CmdLine, LogTextLeavesThePasswordOut)
{
    EXPECT_EQ(CJxCmdLineInfo::LogText({"/Pid:demo", "/Password:hunter2", "-password:x", "/Cs:h:1", "/Label:a b"}),
              "/Pid:demo /Cs:h:1 \"/Label:a b\"");
}

TEST(CmdLine, GlobalTakesEnvironmentAndCaFile)
{
    qputenv(CJxCmdLineInfo::PasswordVariable, "pw");
    qputenv("ORVIX_CA_FILE", "/tmp/orvix-test-ca.pem");
    const ScopeExit restore([] {
        qunsetenv("ORVIX_CA_FILE");
        Tls::SetCaFile(QString());
    });
    CGlobal g;
    g.ParseCommandLine({"/Pid:demo", "/Password:other", "/Label:L1"});
    EXPECT_EQ(g.m_cmdInfo.m_strPassword, "pw");
    EXPECT_EQ(Tls::CaFile(), "/tmp/orvix-test-ca.pem");
    EXPECT_EQ(g.m_commandLineText, "/Pid:demo /Label:L1");
    EXPECT_EQ(g.m_titleLabel, "L1");
}
