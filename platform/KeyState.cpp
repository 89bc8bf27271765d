/*
 * Holds key state in process-wide atomics, so threads can record and ask without a lock. Relaxed
 * ordering keeps each flag whole but orders no other data between threads.
 */
#include "platform/KeyState.h"

#include <atomic>

namespace {
std::atomic<bool> g_down[256];
std::atomic<bool> g_numLock{true};
std::atomic<bool> g_capsLock{false};
constexpr int KeyStateVkCapital = 0x14;
} // namespace

namespace Keys {

void SetKeyDown(int vk, bool down)
{
    if (vk >= 0 && vk < 256) g_down[vk].store(down, std::memory_order_relaxed);
}

bool IsKeyDown(int vk)
{
    return vk >= 0 && vk < 256 && g_down[vk].load(std::memory_order_relaxed);
}

void ReleaseAllKeys()
{
    // Keys are cleared one by one, so a concurrent reader may see some still down; lock toggles
    // stay unchanged.
    for (auto& k : g_down)
        k.store(false, std::memory_order_relaxed);
}

void SetKeyToggled(int vk, bool on)
{
    if (vk == VkNumLock) g_numLock.store(on, std::memory_order_relaxed);
    if (vk == KeyStateVkCapital) g_capsLock.store(on, std::memory_order_relaxed);
}

bool IsKeyToggled(int vk)
{
    if (vk == KeyStateVkCapital) return g_capsLock.load(std::memory_order_relaxed);
    return vk == VkNumLock && g_numLock.load(std::memory_order_relaxed);
}

} // namespace Keys
