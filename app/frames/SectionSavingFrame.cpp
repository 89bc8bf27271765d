/*
 * Sets m_strSection before each write, since SaveSettings puts the keys there: instance 3 goes to
 * "Kind-3", a saving close to "Kind-0". A close during a layout's save returns at once.
 */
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
