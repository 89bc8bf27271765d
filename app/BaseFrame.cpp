/*
 * Keeps a window's title, its saved section, its slow ticks and its mail pane. The title is
 * rebuilt from its own stored text whenever the text or link group is set, with the static flags
 * and instance label shared by all frames supplying the prefixes. Both save paths name the section
 * before writing it, and closing goes through WM_CLOSE.
 */
#include "app/BaseFrame.h"

#include <QLabel>
#include <QPalette>

#include "platform/Resources.h"
#include "platformgui/StatusBar.h"
#include "platform/ResourceIds.h"

bool CBaseFrame::s_bNewMail = false;
bool CBaseFrame::s_bDelayedData = false;
bool CBaseFrame::s_bDemoSystem = false;
QString CBaseFrame::s_strInstanceLabel;

namespace {
QString RemovePrefix(QString text, const QString& prefix)
{
    if (!prefix.isEmpty() && text.startsWith(prefix)) text.remove(0, prefix.size());
    return text;
}
} // namespace

CBaseFrame::CBaseFrame() = default;
CBaseFrame::~CBaseFrame() = default;

void CBaseFrame::SetFrameTitle(const QString& text)
{
    m_strTitle = text;
    UpdateTitleLinkGroup();
}

void CBaseFrame::SetLinkGroup(int group)
{
    m_nLinkGroup = group;
    UpdateTitleLinkGroup();
}

void CBaseFrame::UpdateTitleLinkGroup()
{
    QString title = m_strTitle;
    // Everything from the first " - (" is dropped before the new group is added, so "Quotes - (2)"
    // with group 3 becomes "Quotes - (3)"; a group below 1 adds nothing.
    const qsizetype cut = title.indexOf(QStringLiteral(" - ("));
    if (cut >= 0) title.truncate(cut);
    if (m_nLinkGroup >= 1) title += QStringLiteral(" - (%1)").arg(m_nLinkGroup);
    const QString label = s_strInstanceLabel.isEmpty() ? QString() : s_strInstanceLabel + QStringLiteral(" - ");
    const QString delayed = LoadResString(IDS_TITLE_DATA_DELAYED);
    const QString demo = LoadResString(IDS_TITLE_DEMO_SYSTEM);
    // Prefixes come off outermost first, the reverse of how they are put on below; in another
    // order startsWith would miss the inner ones and they would pile up.
    title = RemovePrefix(title, demo);
    title = RemovePrefix(title, delayed);
    title = RemovePrefix(title, label);
    title = label + title;
    if (s_bDelayedData) title = delayed + title;
    if (s_bDemoSystem) title = demo + title;
    m_strTitle = title;
    if (IsCreated()) SetWindowText(title);
}

void CBaseFrame::CloseWithoutSaving()
{
    m_bSaveOnClose = false;
    SendMessage(WM_CLOSE);
}

void CBaseFrame::SaveState(int instance)
{
    m_strSection = KindName() + QLatin1Char('-') + QString::number(instance);
    WriteSection();
}

void CBaseFrame::SaveStateAndClose(int instance)
{
    m_bSavingForLayout = true;
    SaveState(instance);
    SendMessage(WM_CLOSE);
}

void CBaseFrame::RunSlowTicks(int due)
{
    // If the 1s and 5s bits are due and this window asked only for 5s, just OnTick5s runs.
    const int bits = due & m_nTimerFlags;
    if (bits & Tick1s) OnTick1s();
    if (bits & Tick2s) OnTick2s();
    if (bits & Tick5s) OnTick5s();
    if (bits & Tick10s) OnTick10s();
    if (bits & Tick15s) OnTick15s();
    if (bits & Tick20s) OnTick20s();
    if (bits & Tick30s) OnTick30s();
    if (bits & Tick60s) OnTick60s();
    if (bits & Tick300s) OnTick300s();
}

void CBaseFrame::UpdateMailIndicator(CStatusBar* bar)
{
    // Returning before m_nMailShown changes lets a later call with a valid pane still draw.
    if (!bar || m_nMailPane < 0 || m_nMailPane >= bar->GetCount()) return;
    const int wanted = s_bNewMail ? 1 : 0;
    if (wanted == m_nMailShown) return;
    m_nMailShown = wanted;
    bar->SetPaneText(m_nMailPane, wanted ? QStringLiteral("M") : QString());
    if (QLabel* label = bar->GetPaneLabel(m_nMailPane)) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::Window, wanted ? QColor(0, 114, 198) : QColor(45, 45, 45));
        palette.setColor(QPalette::WindowText, wanted ? QColor(255, 255, 255) : QColor(230, 230, 230));
        label->setPalette(palette);
        // Without this the label would not paint its Window colour.
        label->setAutoFillBackground(true);
    }
    bar->UpdateWindow();
}
