// CSettingsStore: the settings data files, read and written by the data cache.
#include "app/settings/SettingsStore.h"

#include "core/cache/BaseCache.h"
#include "core/cache/PropDestItemEx.h"
#include "core/global/Global.h"

namespace {
CBaseCache& Cache()
{
    return Global().GetCache();
}
} // namespace

void CSettingsStore::LoadDataFiles()
{
    CBaseCache& cache = Cache();
    cache.MigrateFeeSettings();
    cache.LoadFees();
    cache.LoadInterestRates();
    cache.LoadListExchInfo();
}

bool CSettingsStore::LoadScsdServers()
{
    return Global().LoadScsdServers();
}

bool CSettingsStore::SelectNextScsdServer()
{
    return Global().SelectNextScsdServer();
}

void CSettingsStore::ClearCommRates()
{
    Cache().m_fees.ClearCommRates();
}

CPsFee* CSettingsStore::FindCommRate(const QString& name) const
{
    return Cache().m_fees.FindCommRate(name);
}
