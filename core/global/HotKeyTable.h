#pragma once
// CHotKeyTable: the table of hot keys, each a key combination bound to an action code
// (CGlobal::GetHotkeyActionName names them), and the accelerator table built from it
// that the console view translates keys with. The global object owns the one table
// (CGlobal::GetHotKeyTable).
//
// What is here is what the console view and the settings store call: the rows, the
// lookups by command id and the accelerators. Reading and writing the hot-key file and
// its editor belong to the hot keys' own window family.
#include <QList>

#include "platform/ResTemplates.h"
#include "platform/WindowMessages.h"

class CHotKeyTable {
public:
    // A row's command id is its id; an order hot key also answers, with the extra modifier
    // held, to its id plus OffsetCommand.
    static constexpr int OffsetCommand = 2000;
    static constexpr int MaxAccelerators = 2000;
    static constexpr int GlobalKind = 3;

    struct CHotKeyRow {
        int id = 0;
        int key = 0;       // virtual key
        int modifiers = 0; // CGlobal::HotkeyModifiers
        int action = 0;    // action code
        int kind = 0;      // 3: a global hot key, run by the console view
    };

    void Clear() { m_rows.clear(); }
    void AddRow(const CHotKeyRow& row) { m_rows.append(row); }
    const QList<CHotKeyRow>& Rows() const { return m_rows; }
    const CHotKeyRow* FindRow(int id) const;
    bool IsHotKeyCommand(UINT id) const;
    bool IsOffsetHotKeyCommand(UINT id) const;

    // FALSE destroys the accelerator table; TRUE fills it from the rows (at most
    // MaxAccelerators entries) and creates it. False when nothing was built.
    bool BuildAcceleratorTable(bool build);
    // The accelerator table, null while none is built.
    const CAccelTemplate* GetAccelerators() const { return m_built ? &m_accel : nullptr; }
    // The extra modifier of the order hot keys: 2 Shift, 3 Alt, any other value Ctrl.
    void SetExtraModifier(int value);
    int GetExtraModifier() const { return m_extraModifierValue; }

    int m_hotKeyMode = 2; // [OES-HotKeys] "Mode"

private:
    QList<CHotKeyRow> m_rows;
    CAccelTemplate m_accel;
    bool m_built = false;
    int m_extraModifierValue = 1;
    quint8 m_extraModifier = FCONTROL;
};
