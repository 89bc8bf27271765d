#include "core/global/HotKeyTable.h"

#include <climits>

#include "core/global/Global.h"

namespace {
quint8 AccelModifiers(int modifiers)
{
    quint8 flags = FVIRTKEY;
    if (modifiers & CGlobal::HotkeyShift) flags |= FSHIFT;
    if (modifiers & CGlobal::HotkeyCtrl) flags |= FCONTROL;
    if (modifiers & CGlobal::HotkeyAlt) flags |= FALT;
    return flags;
}
} // namespace

const CHotKeyTable::CHotKeyRow* CHotKeyTable::FindRow(int id) const
{
    for (const CHotKeyRow& row : m_rows) {
        if (row.id == id) return &row;
    }
    return nullptr;
}

bool CHotKeyTable::IsHotKeyCommand(UINT id) const
{
    return id > 0 && id <= UINT(INT_MAX) && FindRow(int(id)) != nullptr;
}

bool CHotKeyTable::IsOffsetHotKeyCommand(UINT id) const
{
    return id > UINT(OffsetCommand) && id <= UINT(INT_MAX) && FindRow(int(id) - OffsetCommand) != nullptr;
}

void CHotKeyTable::SetExtraModifier(int value)
{
    m_extraModifierValue = value;
    m_extraModifier = value == 2 ? FSHIFT : value == 3 ? FALT : FCONTROL;
}

bool CHotKeyTable::BuildAcceleratorTable(bool build)
{
    m_accel.entries.clear();
    m_built = false;
    if (!build) return false;
    for (const CHotKeyRow& row : m_rows) {
        if (m_accel.entries.size() >= MaxAccelerators) break;
        if (row.key <= 0 || row.key > 0xFFFF) continue;
        const quint8 flags = AccelModifiers(row.modifiers);
        m_accel.entries.append({flags, quint16(row.key), quint32(row.id)});
        // An order hot key with the extra modifier held: its offset command.
        if (row.kind != GlobalKind && !(flags & m_extraModifier) && m_accel.entries.size() < MaxAccelerators)
            m_accel.entries.append({quint8(flags | m_extraModifier), quint16(row.key), quint32(row.id + OffsetCommand)});
    }
    m_built = !m_accel.entries.isEmpty();
    return m_built;
}

CHotKeyTable& CGlobal::GetHotKeyTable()
{
    if (!m_hotKeyTable) m_hotKeyTable = std::make_shared<CHotKeyTable>();
    return *m_hotKeyTable;
}
