#pragma once
// CPropDestItemEx: one destination of the trader's destination list as the workstation
// keeps it: the server's entry with the texts the order windows show. The list is kept
// in order of destination name, then instrument.
#include <QString>

#include "protocol/records/PropDestMsgs.h"

class CPropDestItemEx : public CPropDestItem {
public:
    CPropDestItemEx() = default;
    explicit CPropDestItemEx(const CPropDestItem& entry) : CPropDestItem(entry) { m_DisplayName = entry.m_Dest; }
    ~CPropDestItemEx() override = default;

    // Takes the server's values of the same destination and instrument.
    void Assign(const CPropDestItem& entry) { static_cast<CPropDestItem&>(*this) = entry; }

    QString m_DisplayName;
    QString m_Text1;
    QString m_Text2;
};
