#include "app/shell/ShutdownSignal.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <iterator>
#include <fcntl.h>
#include <unistd.h>

namespace {
int g_pipe[2] = {-1, -1};
// Ctrl-C in the terminal ends the program like the session's SIGTERM.
constexpr int kSignals[] = {SIGTERM, SIGINT};
bool g_installed[std::size(kSignals)] = {};

void RestoreDefaults()
{
    struct sigaction sa = {};
    sa.sa_handler = SIG_DFL;
    sigemptyset(&sa.sa_mask);
    for (size_t i = 0; i < std::size(kSignals); ++i) {
        if (g_installed[i]) ::sigaction(kSignals[i], &sa, nullptr);
        g_installed[i] = false;
    }
}

extern "C" void OnTerminateSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full pipe already holds a request.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}
} // namespace

CShutdownSignal::CShutdownSignal(std::function<void()> onShutdown, QObject* parent)
    : QObject(parent), m_onShutdown(std::move(onShutdown))
{
    if (g_pipe[0] >= 0) return; // one per process
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    struct sigaction sa = {};
    sa.sa_handler = OnTerminateSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    bool ok = true;
    for (size_t i = 0; i < std::size(kSignals) && ok; ++i) {
        struct sigaction old = {};
        ::sigaction(kSignals[i], nullptr, &old);
        // A program started with SIGINT ignored (in the background) keeps it ignored.
        if (kSignals[i] == SIGINT && old.sa_handler == SIG_IGN) continue;
        ok = ::sigaction(kSignals[i], &sa, nullptr) == 0;
        g_installed[i] = ok;
    }
    if (!ok) {
        RestoreDefaults();
        ::close(g_pipe[0]);
        ::close(g_pipe[1]);
        g_pipe[0] = g_pipe[1] = -1;
        return;
    }
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] { OnReadable(); });
}

CShutdownSignal::~CShutdownSignal()
{
    if (!m_notifier) return;
    RestoreDefaults();
    delete m_notifier;
    m_notifier = nullptr;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void CShutdownSignal::OnReadable()
{
    char buf[64];
    bool any = false;
    while (::read(g_pipe[0], buf, sizeof buf) > 0)
        any = true;
    if (any && m_onShutdown) m_onShutdown();
}
