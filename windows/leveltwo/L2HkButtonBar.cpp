/*
 * Keeps the hot-key slots of a button strip, reads and writes them through an ini section, and
 * turns clicks into window commands. LoadButtons only fills m_slots and m_nRows; CreateButtons
 * must follow to build the buttons, and it needs the widget that Create makes. A button's id
 * encodes its slot, so OnCommand finds the hot key from the id alone and RunButton passes its
 * command to the frame.
 */
#include "windows/leveltwo/L2HkButtonBar.h"

#include <QStringList>
#include <QWidget>

#include "controls/HotButtonSlots.h"
#include "controls/JuxButton.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SharedObjects.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "windows/leveltwo/L2BarsIds.h"
#include "windows/leveltwo/L2LevelOneBar.h"
#include "windows/leveltwo/LevelTwoFrame.h"

using namespace L2BarsIds;

CL2HkButtonBar::CL2HkButtonBar() = default;
CL2HkButtonBar::~CL2HkButtonBar() = default;

bool CL2HkButtonBar::Create(CLevelTwoFrame* frame)
{
    m_frame = frame;
    if (!CDialogBar::Create(frame, IddL2HkButtonBar, CBRS_TOP | 0x0204, IdwL2HkButtonBar)) return false;
    m_nWidth = GetSize().width();
    m_nHeight = GetSize().height();
    return true;
}

QString CL2HkButtonBar::FormatSlots(const Slots& stored)
{
    return HotButtonSlots::Format(stored);
}

CL2HkButtonBar::Slots CL2HkButtonBar::ParseSlots(const QString& stored)
{
    return HotButtonSlots::Parse(stored);
}

// A stored row count of zero or less is kept here and raised to 1 in CreateButtons.
void CL2HkButtonBar::LoadButtons(const QString& section, const QString& file)
{
    m_slots = ParseSlots(Ini::ReadString(section, QStringLiteral("HkButtons"), QString(), file));
    m_nRows = Ini::ReadInt(section, QStringLiteral("NumHkButtonRows"), 1, file);
}

void CL2HkButtonBar::SaveButtons(const QString& section, const QString& file) const
{
    Ini::WriteString(section, QStringLiteral("HkButtons"), FormatSlots(m_slots), file);
    Ini::WriteString(section, QStringLiteral("NumHkButtonRows"), QString::number(m_nRows), file);
}

QList<QRect> CL2HkButtonBar::LayoutButtons(int count, int rows, int width, int rowHeight)
{
    return HotButtonSlots::Layout(count, rows, width, {1, rowHeight, rowHeight + 1});
}

QSize CL2HkButtonBar::CalcDynamicLayout(int, quint32 mode) const
{
    constexpr quint32 kStretch = 0x01, kHorz = 0x04;
    if (mode & kStretch) return (mode & kHorz) ? QSize(32767, m_nHeight) : QSize(m_nWidth, 32767);
    return QSize(m_nWidth, m_nHeight);
}

// The range is tested before the cast, since -1 as size_t would be a huge index. The result is
// also null for a slot without a hot key.
CJuxButton* CL2HkButtonBar::Button(int slot) const
{
    return slot >= 0 && slot < MaxButtons ? m_buttonSlots[size_t(slot)].get() : nullptr;
}

// Both containers are emptied together because m_buttons holds plain pointers to buttons that
// m_buttonSlots owns.
void CL2HkButtonBar::CreateButtons()
{
    for (auto& b : m_buttonSlots)
        b.reset();
    m_buttons.clear();
    if (CLevelTwoFrame::IsManagerStation() || !m_pWidget) return;
    int count = 0;
    for (const Slot& s : m_slots)
        count += s.id != 0;
    if (m_nRows <= 0) m_nRows = 1;
    // Rows as high as the Level I bar less 4, the width of its fields (or this bar's own).
    int rowHeight = 20;
    int width = GetSize().width() - 2;
    if (m_frame && m_frame->LevelOneBar().GetWidget()) {
        rowHeight = qMax(10, m_frame->LevelOneBar().GetSize().height() - 4);
        width = m_frame->LevelOneBar().GetSize().width() - 2;
    }
    m_nHeight = (rowHeight + 1) * m_nRows + 1;
    m_nWidth = width;
    m_pWidget->setFixedHeight(m_nHeight);
    const QList<QRect> rects = LayoutButtons(count, m_nRows, width, rowHeight);
    const CHotKeyTable& table = GlobalHotKeyTable();
    int k = 0;
    for (int slot = 0; slot < MaxButtons; ++slot) {
        const Slot& s = m_slots[size_t(slot)];
        if (!s.id) continue;
        // Unused slots take no rectangle but keep their id: with only slots 0 and 5 in use, they
        // get rectangles 0 and 1 and the ids of slots 0 and 5. A hot key missing from the table
        // still gets a button, with an empty caption.
        const CHotKeyRow* row = table.FindRow(s.id);
        auto button = std::make_unique<CJuxButton>();
        button->m_crFace = s.back;
        button->m_crText = s.text;
        button->Create(row ? row->Name : QString(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, rects.value(k++),
                       this, GetButtonId(slot));
        // The plain pointer is taken before the move, which leaves button null.
        m_buttons.append(button.get());
        m_buttonSlots[size_t(slot)] = std::move(button);
    }
}

int CL2HkButtonBar::CommandOf(int hotKeyId)
{
    return HotButtonSlots::CommandOf(hotKeyId);
}

// The window runs a hot key by its command, as when its keys are pressed.
void CL2HkButtonBar::RunButton(int hotKeyId)
{
    const int command = CommandOf(hotKeyId);
    if (command && m_frame) m_frame->SendMessage(WM_COMMAND, WPARAM(command), 0);
}

bool CL2HkButtonBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = int(LOWORD(wParam));
    // GetButtonId must count from IdcL2HotButtonFirst too, or a click would run another slot's
    // key. Ids in this range are consumed even when RunButton finds no command.
    if (id >= int(IdcL2HotButtonFirst) && id <= int(IdcL2HotButtonLast)) {
        RunButton(m_slots[size_t(id - IdcL2HotButtonFirst)].id);
        return true;
    }
    return CL2ViewMouseBar::OnCommand(wParam, lParam);
}
