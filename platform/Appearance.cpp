/*
 * Holds the program-wide look settings: the build kind, the system colour switch and the installed
 * reader, each an atomic of its own. Colour and key lookups consult them at every call.
 */
#include "platform/Appearance.h"

#include <QtGlobal>
#include <atomic>

namespace {

std::atomic<SystemColorReader> g_reader{nullptr};
std::atomic<bool> g_useSystemColors{false};
std::atomic<bool> g_unskinned{false};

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
    // Loaded once, so that the pointer tested is the pointer called.
    const SystemColorReader reader = g_reader;
    return g_useSystemColors && reader && reader(index, colour);
}

void SetUnskinnedBuild(bool on)
{
    g_unskinned = on;
    // Overwrites an earlier UseSystemColors, so a program that wants its own choice makes it after
    // this call.
    UseSystemColors(on);
}

bool IsUnskinnedBuild()
{
    return g_unskinned;
}

QString SkinKey(QStringView name)
{
    if (g_unskinned) return name.toString();
    QString key = QStringLiteral("Skin");
    return key.append(name);
}

QString SkinKeyOf(const char* standardKey)
{
    const QLatin1String key(standardKey);
    // SkinFont becomes Font: 4 is the length of the prefix.
    if (g_unskinned && key.startsWith(QLatin1String("Skin"))) return QString(key.mid(4));
    return QString(key);
}
