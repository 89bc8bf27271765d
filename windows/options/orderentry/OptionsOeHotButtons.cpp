// The Options Order Entry form's hot-button bar: up to 24 buttons, each bound to a hot key, over one
// or more rows at the top of the book; a button runs its hot key as the key itself would (its mode,
// or the table's, says whether it fills the fields or sends). "HkButtons" and "HkButtonRows" keep
// them in the window's section.
#include <QWidget>

#include "app/frames/ModalDialog.h"
#include "controls/HkButtonBarDlg.h"
#include "controls/HotButtonSlots.h"
#include "controls/JuxButton.h"
#include "core/global/HotKeyRow.h"
#include "core/global/HotKeyTable.h"
#include "core/global/SharedObjects.h"
#include "platform/IniFile.h"
#include "platform/MessageIds.h"
#include "platformgui/ComboBox.h"
#include "core/global/OrderEntryWindowOps.h"
#include "windows/options/orderentry/OptionsOeFrame.h"
#include "windows/options/orderentry/OptionsOeIds.h"
#include "windows/options/orderentry/OptionsOeView.h"

using namespace OptionsOeIds;

namespace {
constexpr UINT kOoeHotButtonFirst = 1868; // slot i's command: 1868 + i
constexpr int kOoeHotButtonHeight = 20;
constexpr int kOoeHotButtonBand = 23; // the band of one row of buttons
} // namespace

bool COptionsOeView::HotButtonsBarred()
{
    return OrderEntryWindowOps().IsAlternateOrigin();
}

void COptionsOeView::LoadHotButtons(const QString& section, const QString& file)
{
    m_hotSlots = HotButtonSlots::Parse(Ini::ReadString(section, QStringLiteral("HkButtons"), QString(), file));
    m_hotRows = Ini::ReadInt(section, QStringLiteral("HkButtonRows"), 1, file);
    Bars bars = m_bars;
    bars[HotButtonBar] = m_showHotButtonBar;
    m_bars = ParseBars(Ini::ReadString(section, QStringLiteral("OptionalBars"), QString(), file), bars);
    m_showHotButtonBar = m_bars[HotButtonBar];
    CreateHotButtons();
}

void COptionsOeView::SaveHotButtons(const QString& section, const QString& file) const
{
    Ini::WriteString(section, QStringLiteral("HkButtons"), HotButtonSlots::Format(m_hotSlots), file);
    Ini::WriteString(section, QStringLiteral("HkButtonRows"), QString::number(m_hotRows), file);
    Bars bars = m_bars;
    bars[HotButtonBar] = m_showHotButtonBar;
    Ini::WriteString(section, QStringLiteral("OptionalBars"), BarsText(bars), file);
}

int COptionsOeView::HotButtonTop(size_t i) const
{
    return i < m_hotButtons.size() && m_hotButtons[i]->GetWidget() ? m_hotButtons[i]->GetWidget()->y() : -1;
}

int COptionsOeView::HotButtonBand() const
{
    // A shown bar keeps its rows even with no buttons.
    if (!m_showHotButtonBar || HotButtonsBarred()) return 0;
    return std::max(m_hotRows, 1) * kOoeHotButtonBand;
}

void COptionsOeView::CreateHotButtons()
{
    m_hotButtons.clear();
    if (m_hotRows <= 0) m_hotRows = 1;
    // Manager mode has no hot buttons.
    if (HotButtonsBarred()) {
        LayoutGrids();
        return;
    }
    int count = 0;
    for (const auto& slot : m_hotSlots)
        count += slot.id != 0;
    // As wide as the order fields (to the right edge of the C/P list).
    int width = m_formPixels.width() - 4;
    if (CWnd* cp = GetDlgItem(IdcOoeCallPut)) width = cp->GetWidget()->geometry().right() - 2;
    const QList<QRect> rects =
        HotButtonSlots::Layout(count, m_hotRows, width, {m_bookArea.top() + 1, kOoeHotButtonHeight, kOoeHotButtonBand});
    const CHotKeyTable& table = GlobalHotKeyTable();
    int k = 0;
    for (int i = 0; i < int(m_hotSlots.size()); ++i) {
        const auto& slot = m_hotSlots[size_t(i)];
        if (!slot.id) continue;
        const CHotKeyRow* row = table.FindRow(slot.id);
        auto button = std::make_unique<CJuxButton>();
        button->m_crFace = slot.back;
        button->m_crText = slot.text;
        button->Create(row ? row->Name : QString(), WS_CHILD | BS_OWNERDRAW, rects.value(k++).translated(2, 0), this,
                       kOoeHotButtonFirst + UINT(i));
        button->GetWidget()->setVisible(m_showHotButtonBar);
        m_hotButtons.push_back(std::move(button));
    }
    LayoutGrids();
}

void COptionsOeView::MapHotButtons()
{
    for (int i = 0; i < CHkButtonBarDlg::MaxButtons; ++i)
        MapCommand(kOoeHotButtonFirst + UINT(i), [this, i] { RunHotButton(i); });
}

void COptionsOeView::RunHotButton(int slot)
{
    if (slot < 0 || slot >= int(m_hotSlots.size())) return;
    const int command = HotButtonSlots::CommandOf(m_hotSlots[size_t(slot)].id);
    if (command) m_frame.SendMessage(WM_COMMAND, WPARAM(command), 0);
}

void COptionsOeView::ShowHotButtonBar(bool show)
{
    m_showHotButtonBar = show;
    for (const auto& button : m_hotButtons)
        button->GetWidget()->setVisible(show);
    LayoutGrids();
}

bool COptionsOeView::OnHotButtonBarSetup()
{
    if (HotButtonsBarred()) return false;
    CHkButtonBarDlg dlg(&m_frame);
    dlg.m_slots = m_hotSlots;
    dlg.m_nRows = m_hotRows;
    if (DoModalDialog(dlg) != IDOK) return false;
    m_hotSlots = dlg.m_slots;
    m_hotRows = dlg.m_nRows;
    m_showHotButtonBar = true;
    CreateHotButtons();
    return true;
}
