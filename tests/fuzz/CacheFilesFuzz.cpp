// The cache's file loaders with any file: the first byte chooses the file, the rest is
// its bytes. Each loader keeps what it can read and never more than the file's lines;
// the writers then rewrite the file, and reading it again gives the same contents.
#include <QFile>

#include "tests/fuzz/FuzzFiles.h"

namespace {

// Read, written back and read again: no more records than the first read kept (an over-long record
// is not written).
template <class Load, class Save, class Records>
void CheckRewritten(CBaseCache& c, Load load, Save save, const Records& records)
{
    (c.*load)();
    (c.*save)();
    const size_t count = records.size();
    (c.*load)();
    FUZZ_CHECK(records.size() <= count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InFolder folder;
    CBaseCache& c = FuzzCache();
    const FileChoice in(data, size, 9);
    switch (in.which) {
    case 0: {
        PutFile(CBaseCache::SymCodeFile, in.bytes, in.size);
        c.LoadSymCodes();
        FUZZ_CHECK(qsizetype(c.m_symCodes.size()) <= FileLines(CBaseCache::SymCodeFile));
        break;
    }
    case 1: {
        PutFile(CBaseCache::BrokerCodesFile, in.bytes, in.size);
        c.LoadBrokerCodes();
        FUZZ_CHECK(qsizetype(c.m_brokerCodes.size()) <= FileLines(CBaseCache::BrokerCodesFile));
        for (const auto& [key, name] : c.m_brokerCodes)
            FUZZ_CHECK(key.contains(u'_') && !name.isEmpty());
        break;
    }
    case 2: {
        PutFile(CBaseCache::SpreadsFile, in.bytes, in.size);
        c.LoadSpreadNames();
        FUZZ_CHECK(qsizetype(c.m_spreadNames.size()) <= FileLines(CBaseCache::SpreadsFile));
        break;
    }
    case 3: {
        PutFile(CBaseCache::LocalFile, in.bytes, in.size);
        CheckRewritten(c, &CBaseCache::LoadLocalAccounts, &CBaseCache::SaveLocalAccounts, c.m_localAccounts);
        break;
    }
    case 4: {
        PutFile(CBaseCache::SymInfoFile, in.bytes, in.size);
        CheckRewritten(c, &CBaseCache::LoadSymInfo, &CBaseCache::SaveSymInfo, c.m_symInfo);
        break;
    }
    case 5: {
        PutFile(CBaseCache::MasterGroupsFile, in.bytes, in.size);
        c.m_fileOptions.masterGroups = true;
        CheckRewritten(c, &CBaseCache::LoadMasterGroups, &CBaseCache::SaveMasterGroups, c.m_masterGroups);
        break;
    }
    case 6: {
        PutFile(CBaseCache::AlertsFile, in.bytes, in.size);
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
        PutFile(QStringLiteral("old.txt"), in.bytes, in.size);
        c.ConvertAlertsFile(QStringLiteral("old.txt"));
        FUZZ_CHECK(FileLines(CBaseCache::AlertsFile) <= FileLines(QStringLiteral("old.txt")) + 2);
        c.ExportAlerts(QStringLiteral("out.txt"));
        break;
    }
    default: {
        PutFile(CBaseCache::TriggerFile, in.bytes, in.size);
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
