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

    // ---- the trader's order settings for the destination (read by the destination queries
    // of CGlobal; the destination data file fills them)
    QString m_DefAcct = QStringLiteral("*"); // "*": none
    QString m_DefTif = QStringLiteral("*");  // "*": none
    qint32 m_MaxFloor = -1;                  // displayed quantity; -1 not set, 0 hidden
    bool m_Selected = true;                  // offered in the trader's destination lists
};
