/*
 * Builds a fixed array of templates from the window-kind table once, in the constructor, then
 * serves lookups by resource id with a linear search. Registration only fills in the factory of an
 * entry that is already there, so a pointer from Find stays good as long as the object lives.
 */
#include "app/frames/DocTemplates.h"

#include "core/global/WindowKinds.h"
#include "platform/Resources.h"

CDocTemplates::CDocTemplates()
{
    // The templates of the kind table, each once, in its order.
    size_t n = 0;
    for (const CWindowKind& kind : WindowKindTable()) {
        // Unfilled entries still hold id 0, so Find sees only the kinds taken so far: ids 128,
        // 129, 128 give two templates.
        if (kind.templateId == 0 || Find(kind.templateId)) continue;
        Q_ASSERT(n < m_templates.size());
        m_templates[n++] = {kind.templateId, kind.frameClass, kind.viewClass, kind.docName, {}};
    }
    Q_ASSERT(n == m_templates.size());
}

const CDocTemplate* CDocTemplates::Find(quint32 resourceId) const
{
    for (const CDocTemplate& t : m_templates)
        if (t.m_resourceId == resourceId) return &t;
    return nullptr;
}

bool CDocTemplates::RegisterWindowKind(quint32 resourceId, CDocTemplate::FrameFactory create)
{
    for (CDocTemplate& t : m_templates) {
        if (t.m_resourceId == resourceId) {
            t.m_create = std::move(create);
            return true;
        }
    }
    return false;
}

QString CDocTemplates::DocString(const CDocTemplate& t)
{
    const QString text = LoadResString(t.m_resourceId);
    // A document string is "title\nname\n...": its second part names the kind.
    const QStringList parts = text.split(QLatin1Char('\n'));
    if (parts.size() > 1 && !parts[1].isEmpty()) return parts[1];
    if (!text.isEmpty() && parts.size() == 1) return text;
    return QString::fromLatin1(t.m_name);
}
