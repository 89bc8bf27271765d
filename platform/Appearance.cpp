#include "platform/Appearance.h"

#include <QtGlobal>
#include <atomic>

namespace {

std::atomic<SystemColorReader> g_reader{nullptr};
#ifdef ORVIX_UNSKINNED
std::atomic<bool> g_useSystemColors{true};
#else
std::atomic<bool> g_useSystemColors{false};
#endif

} // namespace

QString ReadAppearanceScheme()
{
    if (!qEnvironmentVariableIsSet("ORVIX_APPEARANCE_SCHEME")) return {};
    QString s = qEnvironmentVariable("ORVIX_APPEARANCE_SCHEME");
    if (s.isNull()) s = QLatin1String("");
    return s.left(99);
}

void SetSystemColorReader(SystemColorReader reader)
{
    g_reader = reader;
}

void UseSystemColors(bool on)
{
    g_useSystemColors = on;
}

bool UsesSystemColors()
{
    return g_useSystemColors;
}

bool ReadSystemColor(int index, COLORREF& colour)
{
    const SystemColorReader reader = g_reader;
    return g_useSystemColors && reader && reader(index, colour);
}
