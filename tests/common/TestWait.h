#pragma once
#include <QByteArray>
#include <QString>
#include <functional>

// Pumps the event loop until pred holds or timeoutMs pass; returns pred().
bool WaitFor(const std::function<bool()>& pred, int timeoutMs = 5000);

// The resident memory of this process, in bytes (0 where it cannot be read).
qint64 ResidentBytes();

// Whether the build has the address sanitizer (scripts/sanitize, with the undefined-behaviour one):
// its quarantine keeps freed memory resident, and its checks need file descriptors of their own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

// Counts the files renamed into a folder under a name (a rewrite through a temporary file),
// from its creation on.
class RewriteCounter {
public:
    explicit RewriteCounter(const QString& file);
    ~RewriteCounter();
    RewriteCounter(const RewriteCounter&) = delete;
    RewriteCounter& operator=(const RewriteCounter&) = delete;
    int Count();

private:
    QByteArray m_name;
    int m_fd;
    int m_count = 0;
};
