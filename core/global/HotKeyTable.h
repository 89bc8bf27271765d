#pragma once
// CHotKeyTable: the one table of hot keys of the workstation (CGlobal::GetHotKeyTable): the
// rows of the hot-key file (core/global/HotKeyRow.h) and the accelerator table built from
// them, through which every window translates its keys into commands.
//
// Each row gives two commands: its command id (load: the order is filled) and the id plus
// OffsetCommand (load and go: filled and sent). The table-wide mode and the override key
// decide which key combination gives which: a row of mode "Default" follows the table's
// mode with its key alone and, held with the override key, gives the other command (in
// modes 1 and 2); rows of mode 1, 2 or 3 give one command from their own key only.
//
// A window asks IsHotKeyCommand / IsOffsetHotKeyCommand before its own command ids and
// takes FindRow of the id (less OffsetCommand for the second range). The settings store
// sets the mode and the override key at every settings load and has the console view
// rebuild the accelerators (BuildAcceleratorTable false, then true when hot keys are on);
// building with true reads the hot-key file afresh.
#include <QList>
#include <QString>

#include "core/global/HotKeyRow.h"
#include "platform/ResTemplates.h"
#include "platform/WindowMessages.h"

class CHotKeyTable {
public:
    // The load-and-go command of a row is its command id plus OffsetCommand.
    static constexpr int OffsetCommand = 2000;
    static constexpr int MaxAccelerators = 2000;
    // The row type of the special (window action) hot keys.
    static constexpr int GlobalKind = CHotKeyRow::TypeSpecial;

    CHotKeyTable() = default;
    CHotKeyTable(const CHotKeyTable&) = default;
    CHotKeyTable& operator=(const CHotKeyTable&) = default;
    virtual ~CHotKeyTable() = default;

    void Clear();
    // Replaces the rows with those of the hot-key file (none when it is missing).
    void Load();
    // Reads the rows from another file (tests, tools).
    void LoadFrom(const QString& path);
    void AddRow(const CHotKeyRow& row) { m_rows.append(row); }
    const QList<CHotKeyRow>& Rows() const { return m_rows; }
    // The first row with the (16-bit) command id, null when none.
    const CHotKeyRow* FindRow(UINT id) const;
    // Whether the (16-bit) id lies in the load range, or the load-and-go range.
    bool IsHotKeyCommand(UINT id) const;
    bool IsOffsetHotKeyCommand(UINT id) const;
    // The row's command id of a window's command (the load-and-go offset taken off); 0 for another command.
    UINT HotKeyRowCommand(UINT id) const
    {
        return IsHotKeyCommand(id) ? id : IsOffsetHotKeyCommand(id) ? id - OffsetCommand : 0;
    }

    // false: destroys the accelerator table and zeroes the entries (rows and ranges stay);
    // true: loads the file and builds the entries, the ranges and the table from the rows.
    // True when a table exists afterwards.
    bool BuildAcceleratorTable(bool build);
    // The accelerator table, null while none is built.
    const CAccelTemplate* GetAccelerators() const { return m_built ? &m_accel : nullptr; }
    // The override key: 2 Shift, 3 Alt, any other value Ctrl.
    void SetExtraModifier(int setting);
    // The reverse: 1 Ctrl, 2 Shift, 3 Alt; -1 while none is set.
    int GetExtraModifierSetting() const;
    // The accelerator flag of the override key (FCONTROL, FSHIFT, FALT), 0 while none is set.
    quint8 GetExtraModifier() const { return m_extraModifier; }

    // The ranges of the commands the accelerators give (first above last: empty).
    quint16 LoadRangeFirst() const { return m_loadFirst; }
    quint16 LoadRangeLast() const { return m_loadLast; }
    quint16 GoRangeFirst() const { return m_goFirst; }
    quint16 GoRangeLast() const { return m_goLast; }

    // The table-wide send mode ([OES-HotKeys] "Mode"): 1 "Load and Go", 2 "Load",
    // 3 "Load Only"; read and set directly by the settings store and the settings sheet.
    int m_hotKeyMode = 0;

private:
    QList<CHotKeyRow> m_rows;
    CAccelTemplate m_accel;
    bool m_built = false;
    quint8 m_extraModifier = 0;
    quint16 m_loadFirst = 16000;
    quint16 m_loadLast = 0;
    quint16 m_goFirst = 16000;
    quint16 m_goLast = 0;
};
