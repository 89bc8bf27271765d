// The cache's file loaders with any file: the first byte chooses the file, the rest is
// its bytes. Each loader keeps what it can read and never more than the file's lines;
// the writers then rewrite the file, and reading it again gives the same contents.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "core/cache/BaseCache.h"
#include "core/cache/RecordForm.h"
#include "core/global/Global.h"
#include "tests/fuzz/FuzzCheck.h"

namespace {

// The files lie in a folder of their own, the working directory while an input runs (the
// fuzzer's own paths are relative to the directory it started in).
struct InFolder {
    QString old = QDir::currentPath();
    InFolder()
    {
        static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                     ? QStringLiteral("/dev/shm/orvix-fuzz-XXXXXX")
                                     : QDir::tempPath() + "/orvix-fuzz-XXXXXX");
        FUZZ_CHECK(QDir::setCurrent(dir.path()));
    }
    ~InFolder() { QDir::setCurrent(old); }
};

CBaseCache& Cache()
{
    static CGlobal* g = new CGlobal; // lives to the end of the process
    return g->GetCache();
}

void Put(const QString& file, const char* bytes, size_t n)
{
    QFile f(file);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(f.write(bytes, qint64(n)) == qint64(n));
}

qsizetype Lines(const QString& file)
{
    QStringList lines;
    DataFile::ReadLines(file, 1 << 20, lines);
    return lines.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const InFolder folder;
    CBaseCache& c = Cache();
    FuzzInput in(data, size);
    const int which = in.Byte() % 9;
    size_t n;
    const char* bytes = in.Take(in.Left(), n);
    switch (which) {
    case 0: {
        Put(CBaseCache::SymCodeFile, bytes, n);
        c.LoadSymCodes();
        FUZZ_CHECK(qsizetype(c.m_symCodes.size()) <= Lines(CBaseCache::SymCodeFile));
        break;
    }
    case 1: {
        Put(CBaseCache::BrokerCodesFile, bytes, n);
        c.LoadBrokerCodes();
        FUZZ_CHECK(qsizetype(c.m_brokerCodes.size()) <= Lines(CBaseCache::BrokerCodesFile));
        for (const auto& [key, name] : c.m_brokerCodes)
            FUZZ_CHECK(key.contains(u'_') && !name.isEmpty());
        break;
    }
    case 2: {
        Put(CBaseCache::SpreadsFile, bytes, n);
        c.LoadSpreadNames();
        FUZZ_CHECK(qsizetype(c.m_spreadNames.size()) <= Lines(CBaseCache::SpreadsFile));
        break;
    }
    case 3: {
        Put(CBaseCache::LocalFile, bytes, n);
        c.LoadLocalAccounts();
        c.SaveLocalAccounts();
        const size_t count = c.m_localAccounts.size();
        c.LoadLocalAccounts();
        FUZZ_CHECK(c.m_localAccounts.size() <= count); // an over-long record is not written
        break;
    }
    case 4: {
        Put(CBaseCache::SymInfoFile, bytes, n);
        c.LoadSymInfo();
        c.SaveSymInfo();
        const size_t count = c.m_symInfo.size();
        c.LoadSymInfo();
        FUZZ_CHECK(c.m_symInfo.size() <= count); // an over-long record is not written
        break;
    }
    case 5: {
        Put(CBaseCache::MasterGroupsFile, bytes, n);
        c.m_fileOptions.masterGroups = true;
        c.LoadMasterGroups();
        c.SaveMasterGroups();
        const size_t count = c.m_masterGroups.size();
        c.LoadMasterGroups();
        FUZZ_CHECK(c.m_masterGroups.size() <= count); // an over-long record is not written
        break;
    }
    case 6: {
        Put(CBaseCache::AlertsFile, bytes, n);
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
        Put(QStringLiteral("old.txt"), bytes, n);
        c.ConvertAlertsFile(QStringLiteral("old.txt"));
        FUZZ_CHECK(Lines(CBaseCache::AlertsFile) <= Lines(QStringLiteral("old.txt")) + 2);
        c.ExportAlerts(QStringLiteral("out.txt"));
        break;
    }
    default: {
        Put(CBaseCache::TriggerFile, bytes, n);
        c.m_triggeredLoaded = false;
        c.CheckTriggeredAlertsDay();
        if (QFile::exists(CBaseCache::TriggerFile))
            FUZZ_CHECK(c.m_triggeredAlerts.size() <= Lines(CBaseCache::TriggerFile));
        else
            FUZZ_CHECK(c.m_triggeredAlerts.isEmpty());
        break;
    }
    }
    return 0;
}
