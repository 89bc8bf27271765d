#pragma once
// Settings, station flags and window fields a test changes, put back as they were when the guard
// goes, however the test ends (a failed assertion returns from the body at once):
//
//   CSettingsStore& store = *Global().m_pSettingsStore;
//   const RestoreOnExit restore(store.m_OptQtyInc, store.m_AlphaSym);
//   store.m_AlphaSym = false;
#include <tuple>

template <class... T> class RestoreOnExit {
public:
    explicit RestoreOnExit(T&... values) : m_values(values...), m_saved(values...) {}
    ~RestoreOnExit() { m_values = m_saved; }
    RestoreOnExit(const RestoreOnExit&) = delete;
    RestoreOnExit& operator=(const RestoreOnExit&) = delete;

private:
    std::tuple<T&...> m_values;
    std::tuple<T...> m_saved;
};
