#pragma once
// CXHyperLink: a static text that behaves as a link, coloured for the dark theme (link, visited
// and hover colours), with the hand cursor, a tooltip showing the link, and a click that opens
// the link through the desktop's URL opener (never a command line). The link is the window text
// when left empty; an empty window text shows the link. With notify parent on, a click also
// sends the parent the registered message "WM_XHYPERLINK_CLICKED" (wParam the control id).
#include <QColor>
#include <QUrl>
#include <functional>

#include "platformgui/Static.h"

class CXHyperLink : public CStatic {
public:
    static constexpr UINT_PTR HoverTimer = 100;
    using UrlOpener = std::function<bool(const QUrl&)>;

    CXHyperLink() = default;
    ~CXHyperLink() override;

    void SetLink(const QString& link);
    QString GetLink() const { return m_strUrl; }
    // An invalid hover colour is the default hover blue.
    void SetLinkColours(QColor link, QColor visited, QColor hover = QColor());
    QColor GetLinkColour() const { return m_crLink; }
    QColor GetVisitedColour() const { return m_crVisited; }
    QColor GetHoverColour() const { return m_crHover; }
    // An invalid colour paints no background.
    void SetBackColour(QColor colour);
    void MarkVisited();
    bool IsVisited() const { return m_bVisited; }
    bool IsMouseOver() const { return m_bOverControl; }
    void SetFitToText(bool fit);
    void EnableLink(bool enable) { m_bIsLinkEnabled = enable; }
    void SetNotifyParent(bool notify) { m_bNotifyParent = notify; }
    void SetOpenInNewWindow(bool newWindow) { m_bNewWindow = newWindow; }
    void EnableTooltip(bool show) { m_bToolTip = show; }
    void SetWindowText(const QString& text) override;
    // The colour the text is drawn in now.
    QColor CurrentTextColour() const;

    // Opens an http or https link with the desktop's handler; true on success (an empty link counts
    // as opened); any other scheme is refused.
    static bool OpenLink(const QString& link, bool newWindow = false);
    // The opener that OpenLink uses (QDesktopServices::openUrl unless replaced; null restores it).
    static void SetUrlOpener(UrlOpener opener);
    static UINT ClickedMessage();

protected:
    void OnWidgetCreated(const QString& text) override;
    bool OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnMouseMove(UINT nFlags, QPoint point) override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void OnClicked();
    void ApplyColours();
    void PositionWindow();

    QColor m_crLink{88, 184, 254};
    QColor m_crVisited{255, 80, 255};
    QColor m_crHover{0, 114, 198};
    QColor m_crBack; // invalid: none
    bool m_bOverControl = false;
    bool m_bVisited = false;
    bool m_bAdjustToFit = true;
    QString m_strUrl;
    bool m_bIsLinkEnabled = true;
    bool m_bNotifyParent = false;
    bool m_bToolTip = true;
    bool m_bNewWindow = false;
};
