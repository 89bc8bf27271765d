// Stand-ins for the view's and the frame's operations that the mouse, drop and bar code calls and
// whose own definitions live with the view core, the settings and the order code. Each does the
// least of its operation that the window needs until those land; this file goes when they do.
#include "app/settings/SettingsStore.h"
#include "controls/GridCtrl.h"
#include "core/cache/BaseCache.h"
#include "core/global/OrderEntryWindowOps.h"
#include "windows/leveltwo/LevelTwoFrame.h"
#include "windows/leveltwo/LevelTwoView.h"

void CLevelTwoView::ChangeSymbol(const QString& symbol)
{
    m_book.ChangeSymbol(symbol);
    if (m_frame) m_frame->m_strSymbol = symbol;
}

void CLevelTwoView::SaveSettings(bool)
{
    if (m_frame) m_settings.Save(m_frame->m_strSection, OrderEntryWindowOps().GetSettingsStore(), m_book.Symbol());
}

void CLevelTwoView::LoadSettings(bool readFile, quint32)
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    if (readFile && m_frame && !m_frame->m_strSection.isEmpty()) m_settings.Load(m_frame->m_strSection, store);
    m_settings.Derive(store);
}

void CLevelTwoView::SetupGrids()
{
}

void CLevelTwoView::ApplyHeaderHeight()
{
    for (bool ask : {false, true})
        if (CGridCtrl* grid = m_book.Grid(ask); grid && grid->GetRowCount() > 0)
            grid->SetRowHeight(0, m_settings.m_bShowHeader ? qMax(grid->GetRowHeight(1), 16) : 0);
}

namespace {
bool s_l2StandInQuickMode = false;
}

void CLevelTwoView::ToggleEntryMode()
{
    s_l2StandInQuickMode = !s_l2StandInQuickMode;
}

bool CLevelTwoView::IsQuickEntryMode() const
{
    return s_l2StandInQuickMode;
}

void CLevelTwoView::MakerToDestination(QString& maker, const QString& destination) const
{
    maker = CBaseCache::GetBookMarketName(maker);
    static const char* const nasdaq[] = {"CINX", "BRUT", "NSDQ", "ADFN", "NASD", "SIZE", "NAQS"};
    for (const char* n : nasdaq)
        if (maker == QLatin1String(n)) {
            maker = QStringLiteral("NSDQ");
            return;
        }
    if (maker == QLatin1String("BYX"))
        maker = QStringLiteral("BYXX");
    else if (destination == QLatin1String("NY/AM") && (maker == QLatin1String("NYSE") || maker == QLatin1String("AMEX")))
        maker = QStringLiteral("NY/AM");
}

QString CLevelTwoView::GetClickSide(bool bid) const
{
    const CSettingsStore* store = OrderEntryWindowOps().GetSettingsStore();
    const bool takeJoin = store && store->m_TakeJoin;
    const bool flatOrShort = !m_frame || m_frame->m_nPositionQty <= 0;
    const QString sell = flatOrShort ? QStringLiteral("SSHRT") : QStringLiteral("SELL");
    if (bid) return takeJoin ? sell : QStringLiteral("BUY");
    return takeJoin ? QStringLiteral("BUY") : sell;
}

bool CLevelTwoFrame::IsPropDestination(const QString& name) const
{
    return OrderEntryWindowOps().FindDestination(name, 'E') != nullptr;
}
