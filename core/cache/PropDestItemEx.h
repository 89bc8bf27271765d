#pragma once
// CPropDestItemEx: one destination of the trader's destination list: the server's entry
// with the trader's presets and order options for orders sent there. The list is the
// cache's (CBaseCache::m_destProperties); the trader's part is kept one record a line in
// ".\$JuxDestInfo.dat" (the record form of core/cache/RecordForm.h).
#include <QString>
#include <QStringView>

#include "protocol/records/PropDestMsgs.h"

class CPropDestItemEx : public CPropDestItem {
public:
    // The longest record that is written: what the file's reader takes as a line.
    static constexpr int MaxRecord = 1023;

    CPropDestItemEx() = default;
    CPropDestItemEx(const CPropDestItemEx& other) = default;
    // The trader's fields at their defaults, the server's taken from the entry.
    explicit CPropDestItemEx(const CPropDestItem& entry) { CopyServerFields(entry); }
    CPropDestItemEx& operator=(const CPropDestItemEx& other) = default;
    ~CPropDestItemEx() override = default;

    // Every field at its default, the server's included.
    void SetDefaults();
    // Takes the server's fields of the same destination; the trader's stay.
    void CopyServerFields(const CPropDestItem& entry);

    // Fills the fields of the file's tags from one line, in any order; false when the
    // line stopped at a malformed field (what was read before it is kept).
    bool ParseText(QStringView text);
    // The file's line, without the line break; never longer than MaxRecord (fields that
    // would not fit are left out whole).
    QString FormatText() const;

    // Shown in the destination lists.
    QString m_DisplayName;
    QString m_Text1;
    QString m_Text2;

    // The trader's settings for orders to this destination (file tags in brackets).
    QString m_DefAcct = QStringLiteral("*"); // (3) preset account; "*" none
    QString m_DefTif = QStringLiteral("*");  // (4) preset time in force; "*" none
    qint32 m_MinQty = 0;                     // (5)
    qint32 m_MaxFloor = -1;                  // (6) displayed quantity; -1 not set, 0 hidden
    bool m_Sweep = false;                    // (8)
    char m_PegType = 0;                      // (9) peg type letter; 0 none
    double m_PegOffset = 0;                  // (10)
    QString m_LimitBase;                     // (11) base of the preset limit price
    double m_LimitOffset = 0;                // (12) added to the limit price base
    double m_Discretion = 0;                 // (13)
    bool m_AllDiscretion = false;            // (14)
    bool m_PostNoPref = false;               // (15)
    bool m_Selected = true;                  // (16) in the trader's destination lists
};
