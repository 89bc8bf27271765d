#pragma once
// The tool-tip control: texts for windows or for rectangles of a window's client area. A tool
// added without text asks its owner when it is shown (WM_NOTIFY TTN_NEEDTEXTW with NMTTDISPINFO;
// idFrom is the tool's window for a tool given by window, TTF_IDISHWND in uFlags).
#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include "platformgui/Wnd.h"

constexpr UINT TTF_IDISHWND = 0x0001;

struct NMTTDISPINFO {
    NMHDR hdr;
    QString szText; // the text the owner gives
    UINT uFlags = 0;
};

class CToolTipCtrl : public CWnd {
public:
    CToolTipCtrl() = default;
    ~CToolTipCtrl() override;

    // The tool tips of the owner's windows; the control itself has no widget of its own to show.
    bool Create(CWnd* pOwner);
    // A tool for the whole window (rect empty, id ignored: the window is the id) or for a rectangle
    // of its client area (with an id of the owner's choosing). An empty text asks the owner.
    bool AddTool(CWnd* pWnd, const QString& text = {}, const QRect& rect = {}, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(const QString& text, CWnd* pWnd, UINT_PTR nIDTool = 0);
    void Activate(bool bActivate) { m_active = bActivate; }
    int GetToolCount() const { return int(m_tools.size()); }
    // The text shown over that point of the window (client coordinates); empty when no tool is there.
    QString GetTipTextAt(CWnd* pWnd, QPoint point);

private:
    struct Tool {
        HWND hwnd = 0;
        UINT_PTR id = 0;
        QRect rect;
        QString text;
    };
    void Watch(CWnd* pWnd);
    HWND m_hOwner = 0;
    QList<Tool> m_tools;
    QList<HWND> m_watched;
    QObject* m_filter = nullptr;
    bool m_active = true;
    friend class CToolTipFilter;
};
