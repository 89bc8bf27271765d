/*
 * Reports a fatal signal from inside its handler and then hands the signal on.
 * InstallCrashDumpHandler collects beforehand what the handler needs (program name, UTC offset,
 * loaded unwinder, alternate stack), so it has to run before the crash. Handler numbers the crash,
 * and WriteDump builds the file name and the text in the fixed buffers of Buf, because the crashed
 * code may have been inside the heap allocator. The actions saved in g_previous decide what
 * follows the report.
 */
#include "platform/CrashDump.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int kMaxDumps = 3;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

std::atomic<int> g_dumps{0};
std::atomic<bool> g_installed{false};
char g_program[256];     // executable name up to its first '.'
char g_programPath[512]; // full path, for the report
long g_utcOffset = 0;    // seconds east of UTC when installed
struct sigaction g_previous[NSIG];

// ---- async-signal-safe text building

struct Buf {
    // Text past 1023 characters is dropped; the last byte stays free for the terminator that
    // WriteDump sets on the file name.
    char data[1024];
    size_t len = 0;
    void Add(const char* s)
    {
        while (*s && len < sizeof data - 1)
            data[len++] = *s++;
    }
    // Digits enter tmp lowest first and are copied in reverse; width pads with zeros, so Dec(7, 2)
    // adds "07".
    void Dec(unsigned long long v, int width = 0)
    {
        char tmp[24];
        int n = 0;
        do {
            tmp[n++] = char('0' + v % 10);
            v /= 10;
        } while (v && n < 24);
        while (n < width && n < 24)
            tmp[n++] = '0';
        while (n && len < sizeof data - 1)
            data[len++] = tmp[--n];
    }
    void Hex(unsigned long long v, int width = 1)
    {
        char tmp[20];
        int n = 0;
        do {
            tmp[n++] = "0123456789ABCDEF"[v & 0xF];
            v >>= 4;
        } while (v && n < 20);
        while (n < width && n < 20)
            tmp[n++] = '0';
        while (n && len < sizeof data - 1)
            data[len++] = tmp[--n];
    }
    void WriteTo(int fd) const
    {
        size_t done = 0;
        while (done < len) {
            const ssize_t w = write(fd, data + done, len - done);
            if (w <= 0) return;
            done += size_t(w);
        }
    }
};

// Local calendar date and time without the C library's locks.
void LocalDateTime(time_t now, int& y, unsigned& mo, unsigned& d, int& h, int& mi, int& s)
{
    long long t = (long long)now + g_utcOffset;
    long long days = t / 86400;
    long long secs = t % 86400;
    // Division rounds towards zero, so a time before 1970 leaves a negative rest: t = -1 becomes
    // day -1, second 86399.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    h = int(secs / 3600);
    mi = int(secs / 60 % 60);
    s = int(secs % 60);
    // Days since 1970-01-01 to the civil date (proleptic Gregorian).
    days += 719468;
    // Years run from 1 March here, which puts the leap day last, in eras of 400 years or 146097
    // days. The first day of 1970 has days = 719468: era 4, doe 135080, yoe 369, doy 306, mp 10,
    // hence day 1, month 1 and year 369 + 1600 + 1 = 1970.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = unsigned(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    mo = mp < 10 ? mp + 3 : mp - 9;
    y = int(yoe + era * 400 + (mo <= 2 ? 1 : 0));
}

const char* SignalName(int sig)
{
    switch (sig) {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGILL: return "SIGILL";
    case SIGFPE: return "SIGFPE";
    case SIGABRT: return "SIGABRT";
    default: return "signal";
    }
}

void WriteDump(int sig, siginfo_t* info, int number)
{
    const quint32 code = CrashCodeOfSignal(sig, info ? info->si_code : 0);
    int y, h, mi, s;
    unsigned mo, d;
    LocalDateTime(time(nullptr), y, mo, d, h, mi, s);

    Buf name;
    name.Add("./");
    name.Add(g_program);
    name.Add("_");
    name.Dec(unsigned(y), 4);
    name.Dec(mo, 2);
    name.Dec(d, 2);
    name.Add("_");
    name.Dec(unsigned(h), 2);
    name.Dec(unsigned(mi), 2);
    name.Dec(unsigned(s), 2);
    name.Add("_");
    name.Hex(code);
    name.Add("_");
    name.Dec(unsigned(number));
    name.Add(".dmp");
    name.data[name.len] = 0;

    const int fd = open(name.data, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    Buf r;
    r.Add("Crash report\nProgram: ");
    r.Add(g_programPath);
    r.Add("\nProcess: ");
    r.Dec((unsigned long long)getpid());
    r.Add("\nThread: ");
    r.Dec((unsigned long long)syscall(SYS_gettid));
    r.Add("\nSignal: ");
    r.Dec((unsigned long long)sig);
    r.Add(" (");
    r.Add(SignalName(sig));
    r.Add(") code ");
    r.Dec((unsigned long long)(info ? unsigned(info->si_code) : 0u));
    r.Add("\nException code: ");
    r.Hex(code, 8);
    r.Add("\nAddress: 0x");
    r.Hex(info ? (unsigned long long)(quintptr)info->si_addr : 0ull, 16);
    r.Add("\nDump: ");
    r.Dec(unsigned(number));
    r.Add("\nBacktrace:\n");
    // The text goes out before the stack is walked: should backtrace fault on a damaged stack,
    // this part is already in the file.
    r.WriteTo(fd);
    void* frames[64];
    const int n = backtrace(frames, 64);
    backtrace_symbols_fd(frames, n, fd);
    close(fd);
}

void Handler(int sig, siginfo_t* info, void* context)
{
    const int saved = errno;
    // The atomic step gives threads that crash together different numbers; a fourth crash is
    // counted but writes no report.
    const int number = g_dumps.fetch_add(1) + 1;
    if (number <= kMaxDumps) WriteDump(sig, info, number);
    errno = saved;

    const struct sigaction& prev = g_previous[sig];
    if ((prev.sa_flags & SA_SIGINFO) && prev.sa_sigaction) {
        prev.sa_sigaction(sig, info, context);
        return;
    }
    if (!(prev.sa_flags & SA_SIGINFO) && prev.sa_handler != SIG_DFL && prev.sa_handler != SIG_IGN) {
        prev.sa_handler(sig);
        return;
    }
    // The default action: a fault repeats when the instruction runs again, a sent signal is raised again.
    signal(sig, SIG_DFL);
    // A fault from the kernel has an si_code above 0 and comes back by itself on return; a signal
    // sent by kill or raise has 0 or less and would be lost here without the raise.
    if (!info || info->si_code <= 0 || sig == SIGABRT) raise(sig);
}

} // namespace

// The second argument matters only for SIGILL and SIGFPE; 0 gives their general values, 0xC000001D
// and 0xC0000092.
quint32 CrashCodeOfSignal(int sig, int code)
{
    switch (sig) {
    case SIGSEGV: return 0xC0000005;
    case SIGBUS: return 0xC0000006;
    case SIGILL: return code == ILL_PRVOPC || code == ILL_PRVREG ? 0xC0000096 : 0xC000001D;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return 0xC0000094;
        case FPE_INTOVF: return 0xC0000095;
        case FPE_FLTDIV: return 0xC000008E;
        case FPE_FLTOVF: return 0xC0000091;
        case FPE_FLTUND: return 0xC0000093;
        case FPE_FLTRES: return 0xC000008F;
        case FPE_FLTINV: return 0xC0000090;
        case FPE_FLTSUB: return 0xC000008C;
        default: return 0xC0000092;
        }
    case SIGABRT: return 0x40000015; // fatal application exit
    default: return 0xC0000025;      // non-continuable
    }
}

int CrashDumpCount()
{
    return g_dumps.load();
}

bool InstallCrashDumpHandler()
{
    if (g_installed.exchange(true)) return true;

    char path[sizeof g_programPath] = {};
    // readlink writes no terminator: the zeroed buffer and the byte held back supply it.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0) {
        memcpy(g_programPath, path, size_t(n));
        const char* slash = strrchr(path, '/');
        const char* base = slash && slash != path ? slash + 1 : path;
        // "/opt/app.bin" gives the base "app.bin" and a length of 3, so g_program becomes "app";
        // its zero-initialised rest ends the string.
        size_t len = strcspn(base, ".");
        if (len >= sizeof g_program) len = sizeof g_program - 1;
        memcpy(g_program, base, len);
    } else {
        strcpy(g_program, "program");
    }

    const time_t now = time(nullptr);
    struct tm local {};
    if (localtime_r(&now, &local)) g_utcOffset = local.tm_gmtoff;

    void* warm[1];
    backtrace(warm, 1); // loads the unwinder now rather than inside the handler

    static char altStack[64 * 1024];
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    sigaltstack(&ss, nullptr);

    struct sigaction sa {};
    sa.sa_sigaction = Handler;
    // SA_NODEFER leaves the signal unblocked in the handler, so a fault while reporting enters it
    // again and takes the next number, until past three no report is tried.
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&sa.sa_mask);
    bool ok = true;
    // ok is tested last so that sigaction still runs for the remaining signals after one has
    // failed.
    for (int sig : kSignals)
        ok = sigaction(sig, &sa, &g_previous[sig]) == 0 && ok;
    return ok;
}
