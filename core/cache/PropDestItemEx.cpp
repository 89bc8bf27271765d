#include "core/cache/PropDestItemEx.h"

#include "core/cache/RecordForm.h"

using namespace RecordForm;

namespace {
char PropFirstChar(const QString& value)
{
    return value.isEmpty() ? 0 : value.at(0).toLatin1();
}
} // namespace

void CPropDestItemEx::SetDefaults()
{
    *this = CPropDestItemEx();
}

void CPropDestItemEx::CopyServerFields(const CPropDestItem& entry)
{
    // The server's fields are the entry's, every one.
    CPropDestItem::operator=(entry);
    if (m_DisplayName.isEmpty()) m_DisplayName = m_Dest;
}

bool CPropDestItemEx::ParseText(QStringView text)
{
    return ReadFields(text, [this](int tag, const QString& v) {
        switch (tag) {
        case 1: m_Dest = v; break;
        case 2: m_Instrument = PropFirstChar(v); break;
        case 3: m_DefAcct = v; break;
        case 4: m_DefTif = v; break;
        case 5: m_MinQty = ToInt(v); break;
        case 6: m_MaxFloor = ToInt(v); break;
        case 8: m_Sweep = ToInt(v) != 0; break;
        case 9: m_PegType = PropFirstChar(v); break;
        case 10: m_PegOffset = ToReal(v); break;
        case 11: m_LimitBase = v; break;
        case 12: m_LimitOffset = ToReal(v); break;
        case 13: m_Discretion = ToReal(v); break;
        case 14: m_AllDiscretion = ToInt(v) != 0; break;
        case 15: m_PostNoPref = ToInt(v) != 0; break;
        case 16: m_Selected = ToInt(v) != 0; break;
        default: break;
        }
    });
}

QString CPropDestItemEx::FormatText() const
{
    QString rest;
    AppendChar(rest, 2, char16_t(quint8(m_Instrument)));
    AppendChar(rest, 9, char16_t(quint8(m_PegType)));
    AppendReal6(rest, 10, m_PegOffset);
    AppendReal6(rest, 12, m_LimitOffset);
    AppendReal6(rest, 13, m_Discretion);
    AppendInt(rest, 5, m_MinQty);
    AppendInt(rest, 6, m_MaxFloor);
    AppendInt(rest, 8, m_Sweep ? 1 : 0);
    AppendInt(rest, 14, m_AllDiscretion ? 1 : 0);
    AppendInt(rest, 15, m_PostNoPref ? 1 : 0);
    AppendInt(rest, 16, m_Selected ? 1 : 0);
    // The texts come first and share what the other fields leave of the line.
    QString out;
    qsizetype room = MaxRecord - rest.size();
    room -= AppendText(out, 1, m_Dest, room);
    room -= AppendText(out, 3, m_DefAcct, room);
    room -= AppendText(out, 4, m_DefTif, room);
    AppendText(out, 11, m_LimitBase, room);
    out += rest;
    CutRecord(out, MaxRecord);
    return out;
}
