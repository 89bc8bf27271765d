#include "app/frames/SectionSavingFrame.h"

void CSectionSavingFrame::SaveState(int instance)
{
    if (!HasSettings()) return;
    m_strSection = SectionKind() + QStringLiteral("-%1").arg(instance);
    SaveSettings(false);
    SaveSettings(true);
}

void CSectionSavingFrame::SaveStateAndClose(int instance)
{
    SaveThenClose([this, instance] { SaveState(instance); });
}

QString CSectionSavingFrame::SaveTarget(bool defaultsCopy) const
{
    if (!defaultsCopy) return m_strSection;
    return m_strSection == SectionKind() + QStringLiteral("-1") ? SectionKind() + QStringLiteral("-0") : QString();
}

void CSectionSavingFrame::WriteSectionTo(const QString& target)
{
    const QString own = m_strSection;
    m_strSection = target;
    WriteSection();
    m_strSection = own;
}

void CSectionSavingFrame::OnClose()
{
    if (m_bSavingForLayout) return;
    if (SavesDefaultsOnClose()) {
        m_strSection = SectionKind() + QStringLiteral("-0");
        SaveSettings(false);
    }
    OnClosing();
    CBaseFrame::OnClose();
}
