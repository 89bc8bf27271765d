/*
 * Holds the hot-key rows and derives from them the accelerator entries and the two command ranges
 * that windows test. A key becomes a command through the entries, and FindRow leads from the
 * command id back to the row. The mode and the override key are read while building, so a change
 * to either takes effect at the next build. Building with true reloads the file, which discards
 * rows added by AddRow.
 */
#include "core/global/HotKeyTable.h"

#include <algorithm>

#include "core/global/Global.h"
#include "core/global/SharedObjects.h"

void CHotKeyTable::Clear()
{
    m_rows.clear();
}

void CHotKeyTable::Load()
{
    LoadFrom(HotKeyFile::FileName());
}

void CHotKeyTable::LoadFrom(const QString& path)
{
    Clear();
    HotKeyFile::ReadRows(path, m_rows);
}

const CHotKeyRow* CHotKeyTable::FindRow(UINT id) const
{
    // Commands are 16 bits wide; the cast drops anything in the high word, so 0x101F4 finds row
    // 500.
    const quint16 command = quint16(id);
    for (const CHotKeyRow& row : m_rows) {
        if (row.CommandId == command) return &row;
    }
    return nullptr;
}

bool CHotKeyTable::IsHotKeyCommand(UINT id) const
{
    const quint16 command = quint16(id);
    return command >= m_loadFirst && command <= m_loadLast;
}

bool CHotKeyTable::IsOffsetHotKeyCommand(UINT id) const
{
    const quint16 command = quint16(id);
    return command >= m_goFirst && command <= m_goLast;
}

void CHotKeyTable::SetExtraModifier(int setting)
{
    m_extraModifier = setting == 2 ? FSHIFT : setting == 3 ? FALT : FCONTROL;
}

int CHotKeyTable::GetExtraModifierSetting() const
{
    switch (m_extraModifier) {
    case FCONTROL: return 1;
    case FSHIFT: return 2;
    case FALT: return 3;
    default: return -1;
    }
}

bool CHotKeyTable::BuildAcceleratorTable(bool build)
{
    m_accel.entries.clear();
    m_built = false;
    if (!build) return false;

    Load();
    m_loadFirst = m_goFirst = 16000;
    m_loadLast = m_goLast = 0;
    if (m_rows.isEmpty()) return false;

    // Widens a range to take in the command. Ids in the gaps between rows pass the range test too,
    // so FindRow can still return null for them.
    const auto note = [this](quint16 command, bool offset) {
        quint16& first = offset ? m_goFirst : m_loadFirst;
        quint16& last = offset ? m_goLast : m_loadLast;
        first = std::min(first, command);
        last = std::max(last, command);
    };
    // Entries beyond MaxAccelerators are left out (the rows stay and FindRow answers them).
    const auto add = [this, &note](quint8 flags, quint16 key, quint16 id, bool offset) {
        if (m_accel.entries.size() >= MaxAccelerators) return;
        const quint16 command = quint16(offset ? id + OffsetCommand : id);
        m_accel.entries.append({flags, key, command});
        note(command, offset);
    };
    // Modifiers 3 (Shift and Ctrl) gives 3 * 4 + 3 = 15; the mask drops the extended-key bit.
    for (const CHotKeyRow& row : m_rows) {
        // Virtual key, no menu highlight, and Shift / Ctrl / Alt by modifier bits 1 / 2 / 4.
        const quint8 flags = quint8((row.Modifiers & 7) * 4 + (FVIRTKEY | FNOINVERT));
        bool offset;
        if (row.Mode == CHotKeyRow::ModeLoadAndGo)
            offset = true;
        else if (row.Mode == CHotKeyRow::ModeLoad || row.Mode == CHotKeyRow::ModeLoadOnly)
            offset = false;
        else
            offset = m_hotKeyMode == CHotKeyRow::ModeLoadAndGo;
        // With table mode 2, override key Ctrl and a row of mode 0 with id 500, the key alone
        // gives 500 and Ctrl with it 2500. A row whose own combination contains the override key
        // gets no second entry, as both would have the same keys.
        add(flags, row.VirtualKey, row.CommandId, offset);
        // The override key held gives an order hot key of mode "Default" the other command.
        if (row.Type == CHotKeyRow::TypeOrder && m_extraModifier != 0 && row.Mode <= 0 &&
            !(flags & m_extraModifier) &&
            (m_hotKeyMode == CHotKeyRow::ModeLoadAndGo || m_hotKeyMode == CHotKeyRow::ModeLoad))
            add(quint8(flags | m_extraModifier), row.VirtualKey, row.CommandId,
                m_hotKeyMode == CHotKeyRow::ModeLoad);
    }
    m_built = true;
    return true;
}

CHotKeyTable& GlobalHotKeyTable()
{
    return Global().GetHotKeyTable();
}

CHotKeyTable& CGlobal::GetHotKeyTable()
{
    if (!m_hotKeyTable) m_hotKeyTable = std::make_shared<CHotKeyTable>();
    return *m_hotKeyTable;
}
