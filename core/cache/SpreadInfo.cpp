#include "core/cache/SpreadInfo.h"

#include "core/cache/BaseCache.h"

bool CSpreadInfo::Load(const CBaseCache& cache)
{
    return cache.ReadSpreadLegs(m_name, m_leg1, m_leg2) && !m_leg1.isEmpty();
}
