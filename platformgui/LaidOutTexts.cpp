#include "platformgui/LaidOutTexts.h"

#include <QTransform>

const QStaticText& CLaidOutTexts::Get(const QString& text, const QFont& font)
{
    if (!(m_font == font)) {
        m_recent.clear();
        m_before.clear();
        m_going.clear();
        m_goingAt = m_going.end();
        m_font = font;
    }
    FreeSome();
    const auto known = m_recent.constFind(text);
    if (known != m_recent.constEnd()) return *known;
    if (m_recent.size() >= m_perGeneration) {
        m_going = std::move(m_before);
        m_goingAt = m_going.begin();
        m_before = std::move(m_recent);
        m_recent = {};
        m_recent.reserve(m_perGeneration); // not grown (all moved) in the middle of a paint
    }
    if (const auto before = m_before.constFind(text); before != m_before.constEnd())
        return *m_recent.insert(text, *before);
    QStaticText laid(text);
    laid.setTextFormat(Qt::PlainText);
    laid.setTextWidth(-1);
    laid.prepare(QTransform(), font);
    return *m_recent.insert(text, laid);
}

void CLaidOutTexts::FreeSome()
{
    // Two a call: the older generation is gone before the newer fills again.
    for (int i = 0; i < 2 && !m_going.isEmpty() && m_goingAt != m_going.end(); ++i)
        m_goingAt = m_going.erase(m_goingAt);
}
