#pragma once
// The document templates: the main window's and one per window kind, in the order
// start-up registers them, taken from the window-kind table (core/global/WindowKinds.h).
// A template's resource id names the kind's menu, icon and document string in the
// resource library. The window kinds' libraries fill in how a window of their kind is
// made (CBaseApp::RegisterWindowKind, called by the workstation program); the
// window-opening operations open a kind from here.
#include <QString>
#include <array>
#include <functional>

class CBaseFrame;

struct CDocTemplate {
    using FrameFactory = std::function<CBaseFrame*()>;

    quint32 m_resourceId = 0;
    const char* m_frameClass = nullptr;
    const char* m_viewClass = nullptr; // null: the frame builds its own panes
    const char* m_name = nullptr;      // the kind's name in English (its document string)
    FrameFactory m_create;             // null until the kind's family registers it
};

class CDocTemplates {
public:
    static constexpr int Count = 38;
    static constexpr quint32 MainWindowId = 128;

    CDocTemplates();

    const std::array<CDocTemplate, Count>& All() const { return m_templates; }
    // The template of that resource id, null when there is none.
    const CDocTemplate* Find(quint32 resourceId) const;
    // False when no template has that resource id.
    bool RegisterWindowKind(quint32 resourceId, CDocTemplate::FrameFactory create);
    // The document string of the template's resource id in the loaded library, its
    // English name when the library has none.
    static QString DocString(const CDocTemplate& t);

private:
    std::array<CDocTemplate, Count> m_templates;
};
