#pragma once
// The user's display locale (QLocale's default) for one test, back as it was when the guard goes
// (the test main sets English (US) for every test; a test of the user's separators sets its own).
//
//   const ScopedDisplayLocale german(QLocale(QLocale::German, QLocale::Germany));
#include <QLocale>

class ScopedDisplayLocale {
public:
    explicit ScopedDisplayLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~ScopedDisplayLocale() { QLocale::setDefault(m_old); }
    ScopedDisplayLocale(const ScopedDisplayLocale&) = delete;
    ScopedDisplayLocale& operator=(const ScopedDisplayLocale&) = delete;

private:
    const QLocale m_old;
};
