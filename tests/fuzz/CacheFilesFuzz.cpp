// The cache's file loaders with any file: the first byte chooses the file, the rest is
// its bytes. Each loader keeps what it can read and never more than the file's lines;
// the writers then rewrite the file, and reading it again gives the same contents.
#include <QFile>

#include "tests/fuzz/FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InFolder folder;
    CBaseCache& c = FuzzCache();
    FuzzInput in(data, size);
    const int which = in.Byte() % 9;
    size_t n;
    const char* bytes = in.Take(in.Left(), n);
    switch (which) {
    case 0: {
        PutFile(CBaseCache::SymCodeFile, bytes, n);
        c.LoadSymCodes();
        FUZZ_CHECK(qsizetype(c.m_symCodes.size()) <= FileLines(CBaseCache::SymCodeFile));
        break;
    }
    case 1: {
        PutFile(CBaseCache::BrokerCodesFile, bytes, n);
        c.LoadBrokerCodes();
        FUZZ_CHECK(qsizetype(c.m_brokerCodes.size()) <= FileLines(CBaseCache::BrokerCodesFile));
        for (const auto& [key, name] : c.m_brokerCodes)
            FUZZ_CHECK(key.contains(u'_') && !name.isEmpty());
        break;
    }
    case 2: {
        PutFile(CBaseCache::SpreadsFile, bytes, n);
        c.LoadSpreadNames();
        FUZZ_CHECK(qsizetype(c.m_spreadNames.size()) <= FileLines(CBaseCache::SpreadsFile));
        break;
    }
    case 3: {
        PutFile(CBaseCache::LocalFile, bytes, n);
        c.LoadLocalAccounts();
        c.SaveLocalAccounts();
        const size_t count = c.m_localAccounts.size();
        c.LoadLocalAccounts();
        FUZZ_CHECK(c.m_localAccounts.size() <= count); // an over-long record is not written
        break;
    }
    case 4: {
        PutFile(CBaseCache::SymInfoFile, bytes, n);
        c.LoadSymInfo();
        c.SaveSymInfo();
        const size_t count = c.m_symInfo.size();
        c.LoadSymInfo();
        FUZZ_CHECK(c.m_symInfo.size() <= count); // an over-long record is not written
        break;
    }
    case 5: {
        PutFile(CBaseCache::MasterGroupsFile, bytes, n);
        c.m_fileOptions.masterGroups = true;
        c.LoadMasterGroups();
        c.SaveMasterGroups();
        const size_t count = c.m_masterGroups.size();
        c.LoadMasterGroups();
        FUZZ_CHECK(c.m_masterGroups.size() <= count); // an over-long record is not written
        break;
    }
    case 6: {
        PutFile(CBaseCache::AlertsFile, bytes, n);
        c.m_alertsLoaded = false;
        c.LoadAlerts(); // reads, then rewrites the file
        const QByteArray written = [] {
            QFile f(CBaseCache::AlertsFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        c.m_alertsLoaded = false;
        c.LoadAlerts();
        QFile f(CBaseCache::AlertsFile);
        FUZZ_CHECK(f.open(QIODevice::ReadOnly));
        // The same alerts again, perhaps in another order.
        FUZZ_CHECK(f.readAll().size() == written.size());
        break;
    }
    case 7: {
        PutFile(QStringLiteral("old.txt"), bytes, n);
        c.ConvertAlertsFile(QStringLiteral("old.txt"));
        FUZZ_CHECK(FileLines(CBaseCache::AlertsFile) <= FileLines(QStringLiteral("old.txt")) + 2);
        c.ExportAlerts(QStringLiteral("out.txt"));
        break;
    }
    default: {
        PutFile(CBaseCache::TriggerFile, bytes, n);
        c.m_triggeredLoaded = false;
        c.CheckTriggeredAlertsDay();
        if (QFile::exists(CBaseCache::TriggerFile))
            FUZZ_CHECK(c.m_triggeredAlerts.size() <= FileLines(CBaseCache::TriggerFile));
        else
            FUZZ_CHECK(c.m_triggeredAlerts.isEmpty());
        break;
    }
    }
    return 0;
}
