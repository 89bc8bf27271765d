#pragma once
// CSilentScope: while a control changes itself (items added, removed or chosen by code), the
// notices its widget's signals would send its parent are held back. The control counts such
// scopes in a member (nested ones too); its signal handlers send nothing while the count is above 0.
class CSilentScope {
public:
    explicit CSilentScope(int& count) : m_count(count) { ++m_count; }
    ~CSilentScope() { --m_count; }
    CSilentScope(const CSilentScope&) = delete;
    CSilentScope& operator=(const CSilentScope&) = delete;

private:
    int& m_count;
};
