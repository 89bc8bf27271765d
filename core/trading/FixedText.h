#pragma once
// A text of at most N - 1 characters held inside its record: setting it cuts what does not
// fit, so a cell drawn from it is a copy without formatting or allocation.
#include <QString>
#include <QStringView>
#include <algorithm>
#include <array>

template <int N> class CFixedText {
public:
    static constexpr int Capacity = N - 1;

    void Set(QStringView text)
    {
        m_length = int(std::min<qsizetype>(text.size(), Capacity));
        std::copy_n(text.utf16(), m_length, m_chars.begin());
    }
    void Clear() { m_length = 0; }
    bool IsEmpty() const { return m_length == 0; }
    int Length() const { return m_length; }
    QStringView View() const { return QStringView(m_chars.data(), m_length); }
    QString Text() const { return View().toString(); }
    bool operator==(QStringView other) const { return View() == other; }

private:
    std::array<char16_t, Capacity> m_chars{};
    int m_length = 0;
};
