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
    MigrateFeeSettings();
    LoadFees();
    LoadInterestRates();
    LoadListExchInfo();
}

void CSettingsStore::MigrateFeeSettings()
{
    Cache().MigrateFeeSettings();
}

void CSettingsStore::LoadFees()
{
    Cache().LoadFees();
}

bool CSettingsStore::SaveFees()
{
    return Cache().SaveFees();
}

bool CSettingsStore::LoadDestInfo(const CPropDestListRplyMsg& reply)
{
    return Cache().LoadDestInfo(reply);
}

bool CSettingsStore::SaveDestInfo()
{
    return Cache().SaveDestInfo();
}

void CSettingsStore::InsertDestination(std::unique_ptr<CPropDestItemEx> item, bool sort)
{
    Cache().InsertDestination(std::move(item), sort);
}

void CSettingsStore::LoadInterestRates()
{
    Cache().LoadInterestRates();
}

bool CSettingsStore::SaveInterestRates()
{
    return Cache().SaveInterestRates();
}

void CSettingsStore::LoadListExchInfo()
{
    Cache().LoadListExchInfo();
}

bool CSettingsStore::SaveListExchInfo()
{
    return Cache().SaveListExchInfo();
}

void CSettingsStore::MigrateListExchInfo()
{
    Cache().MigrateListExchInfo();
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
