/*
 * Replaces the station's rights and settings as a whole: both full loads go through one template
 * that resets everything, copies the message's fields and then applies the rules that depend on
 * several of them. A login reply takes a shorter path and overwrites the permission words alone.
 * On both paths the change callback runs last, so its receiver sees finished values.
 */
#include "core/session/StationCfg.h"

#include "core/session/CmdLineInfo.h"
#include "protocol/accounts/StationConfigMsgs.h"
#include "protocol/accounts/StationMsgs.h"
#include "protocol/session/LoginMsgs.h"

CStationCfg::~CStationCfg()
{
    WipeText(m_eqpPassword);
}

// Leaves m_onChanged set and does not call it: the receiver stays registered across loads and
// hears nothing of the empty state in between.
void CStationCfg::Reset()
{
    std::fill(std::begin(m_features), std::end(m_features), 0u);
    std::fill(std::begin(m_quoteEntitlement), std::end(m_quoteEntitlement), 0u);
    m_symbolLimit = m_regionFlags = m_symbolLimitLite = m_maxWndPerType = 0;
    m_expireDateScanner.clear();
    m_liteMode = m_taxCode = 0;
    m_name.clear();
    m_email.clear();
    m_city.clear();
    m_state.clear();
    m_country.clear();
    m_eqpUserName.clear();
    WipeText(m_eqpPassword);
    m_eqpUserGroup.clear();
    m_eqpIp.clear();
    m_eqpPort = 0;
    m_reserved = 0;
}

void CStationCfg::SetPermissionsFromLogin(const CLoginMsg& reply)
{
    const qint32 words[8] = {reply.m_Features,  reply.m_Features2, reply.m_Features3, reply.m_Features4,
                             reply.m_Features5, reply.m_Features6, reply.m_Features7, reply.m_Features8};
    // Word i comes from field i + 1 of the reply: the lite mode bit, read from m_features[2],
    // arrives in m_Features3.
    for (int i = 0; i < 8; ++i)
        m_features[i] = quint32(words[i]);
    if (m_onChanged) m_onChanged();
}

template <class Source> void CStationCfg::LoadFields(const Source& s)
{
    // Must come before the copying, so that the old password goes through WipeText before a new
    // one takes its place.
    Reset();
    const quint32 words[8] = {s.m_Features,  s.m_Features2, s.m_Features3, s.m_Features4,
                              s.m_Features5, s.m_Features6, s.m_Features7, s.m_Features8};
    std::copy(std::begin(words), std::end(words), m_features);
    m_symbolLimit = s.m_SymbolLimit;
    m_quoteEntitlement[0] = s.m_QuoteEntitlement0;
    m_quoteEntitlement[1] = s.m_QuoteEntitlement1;
    m_quoteEntitlement[2] = s.m_QuoteEntitlement2;
    m_quoteEntitlement[3] = s.m_QuoteEntitlement3;
    m_regionFlags = int(s.m_RegionFlags);
    m_symbolLimitLite = s.m_SymbolLimitLite;
    m_maxWndPerType = s.m_MaxWndPerType;
    m_expireDateScanner = s.m_ExpireDateScanner;
    m_liteMode = s.m_LiteMode;
    m_taxCode = s.m_TaxCode;
    m_name = s.m_Name;
    m_email = s.m_Email;
    m_city = s.m_City;
    m_state = s.m_State;
    m_country = s.m_Country;
    m_eqpUserName = s.m_EqpUserName;
    m_eqpPassword = s.m_EqpPassword;
    m_eqpUserGroup = s.m_EqpUserGroup;
    m_eqpIp = s.m_EqpIp;
    m_eqpPort = s.m_EqpPort;
    AfterLoad();
}

void CStationCfg::AfterLoad()
{
    // Entitlement 27 brings entitlement 50 with it.
    if (m_quoteEntitlement[0] & 0x8000000) m_quoteEntitlement[1] |= 0x40000;
    // Needs the permission words and both limits already copied.
    if (IsLiteMode()) m_symbolLimit = m_symbolLimitLite;
    if (m_onChanged) m_onChanged();
}

void CStationCfg::LoadFromConfigMsg(const CStationConfigMsg& msg)
{
    LoadFields(msg);
}

void CStationCfg::LoadFromMaintMsg(const CStationItem& station)
{
    LoadFields(station);
}

void CStationCfg::TestQuoteEntitlement(int n, bool& entitled, bool& second) const
{
    if (n == 127) {
        entitled = second = true;
        return;
    }
    // The range test comes first, so that no index leaves the four words. Entitlement 50 is bit 18
    // of word 1, mask 0x40000.
    const bool bit = n >= 0 && n < 128 && (m_quoteEntitlement[n / 32] >> (n % 32)) & 1u;
    entitled = second = bit;
}
