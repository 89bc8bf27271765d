#include "core/global/OrderEntryWindowOps.h"

#include "core/global/Global.h"

COrderEntryWindowOps& OrderEntryWindowOps()
{
    return Global();
}

CSettingsStore* COrderEntryWindowOps::GetSettingsStore() const
{
    return static_cast<const CGlobal&>(*this).m_pSettingsStore;
}
