#pragma once
// CTreePropSheet: a property sheet whose pages are chosen in a tree on the left instead of
// tabs; the chosen page shows in a frame on the right. A page's title may be a path of parts
// separated by "::" (a "::" after an odd number of backslashes is part of the text), so that
// pages group under nodes; a node without a page of its own shows a message in the frame
// instead ("%s" in it is the node's title). Ctrl+Tab and Ctrl+Shift+Tab walk the tree.
// Leaving a page asks it first (OnKillActive); a page that refuses keeps its item selected.
//
// The frame is reached through CPropPageFrame only, so that a subclass may supply another
// (NewPageFrame), as it may another tree (NewTreeCtrl).
#include <QPixmap>
#include <QRect>
#include <QString>

#include "platformgui/DrawTextFlags.h"
#include "platformgui/PropertySheet.h"
#include "platformgui/TreeCtrl.h"

class QPainter;

// The frame round the pages: an optional caption bar above the page, and the message shown
// when no page is.
class CPropPageFrame {
public:
    virtual ~CPropPageFrame() = default;

    virtual bool CreateFrame(quint32 style, const QRect& rect, CWnd* pParent, int nID) = 0;
    virtual CWnd* GetFrameWnd() = 0;

    // Each setter keeps its value and repaints what it changes (when the window exists).
    virtual void EnableCaption(bool enable);
    bool GetShowCaption() const { return m_bShowCaption; }
    virtual void SetCaptionHeight(int height);
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    virtual void SetCaptionText(const QString& text, const QPixmap& icon = QPixmap());
    QString GetCaptionText() const { return m_strCaption; }
    QPixmap GetCaptionIcon() const { return m_icon; }
    virtual void SetMessageText(const QString& text);
    QString GetMessageText() const { return m_strMsg; }
    virtual void SetMessageFormat(UINT format);
    UINT GetMessageFormat() const { return m_dwMsgFormat; }

    // Draws the caption bar (when shown) and the message.
    virtual void Paint(QPainter& dc);
    virtual QRect GetMessageRect();
    virtual void DrawMessage(QPainter& dc, QRect rect, const QString& text, UINT format);
    virtual QRect GetCaptionRect();
    virtual void DrawCaptionBar(QPainter& dc, QRect rect, const QString& text, const QPixmap& icon);

protected:
    void SafeInvalidate();

    bool m_bShowCaption = false;
    int m_nCaptionHeight = 0;
    QString m_strCaption;
    QPixmap m_icon;
    QString m_strMsg;
    UINT m_dwMsgFormat = DT_CENTER | DT_VCENTER | DT_NOPREFIX | DT_SINGLELINE;
};

// The default frame: a window on the dialog's face colour named "Page Frame".
class CPropPageFrameDefault : public CWnd, public CPropPageFrame {
public:
    CPropPageFrameDefault() = default;

    bool CreateFrame(quint32 style, const QRect& rect, CWnd* pParent, int nID) override;
    CWnd* GetFrameWnd() override { return this; }
    void SetCaptionText(const QString& text, const QPixmap& icon = QPixmap()) override;
    QRect GetMessageRect() override;
    QRect GetCaptionRect() override;
    void DrawCaptionBar(QPainter& dc, QRect rect, const QString& text, const QPixmap& icon) override;

protected:
    bool OnPaintEvent(QPaintEvent* e) override;
};

class CTreePropSheet : public CPropertySheet {
public:
    static constexpr int TreeId = 0x7EEE;
    static constexpr int FrameId = 0xFFFF;
    static constexpr int DefaultTreeWidth = 150;

    explicit CTreePropSheet(const QString& caption, CWnd* pParent = nullptr, int selectPage = 0);
    ~CTreePropSheet() override;

    // Before the window exists only (false afterwards).
    bool SetTreeMode(bool treeMode, bool pageCaption = false, bool treeImages = false);
    bool SetTreeWidth(int width);
    bool IsTreeMode() const { return m_bTreeViewMode; }
    int GetTreeWidth() const { return m_nPageTreeWidth; }
    // The format of the message for nodes without a page; "%s" is the node's title.
    void SetEmptyPageText(const QString& text) { m_strEmptyPageMessage = text; }
    QString GetEmptyPageText() const { return m_strEmptyPageMessage; }

    void AddPage(CPropertyPage* page) override;
    void RemovePage(int index) override;
    bool SetActivePage(int index) override;
    using CPropertySheet::SetActivePage;

    CTreeCtrl* GetPageTreeControl() const { return m_pwndPageTree; }
    CPropPageFrame* GetFrame() const { return m_pFrame; }
    // The tree item of a page (null for an index outside the pages).
    HTREEITEM FindPageItem(int page) const;
    // The item after and before an item in the tree's order, wrapping round.
    HTREEITEM GetNextItem(HTREEITEM item) const;
    HTREEITEM GetPrevItem(HTREEITEM item) const;

    // Takes the first part off a path: the text before the first "::" not escaped by an odd
    // number of backslashes (with "\::" made "::" and "\\" made "\"); the path keeps the rest.
    // Without such a "::" the whole path, as it stands, is the part and the path is emptied.
    static QString TakeFirstPathPart(QString& path);

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    void OnNextPageKey(bool previous) override;
    QList<CWnd*> TabOrder() const override;

    virtual QString FormatEmptyPageText(const QString& format, const QString& caption);
    virtual CTreeCtrl* NewTreeCtrl();
    virtual CPropPageFrame* NewPageFrame();

    void RebuildTree();
    HTREEITEM FindOrAddPath(QString path, HTREEITEM parent);
    bool DeactivateCurrentPage();
    void UpdateFrameCaption();
    // Selects the active page's item without the tree's handler acting on it.
    void SelectCurrentPageItem();

private:
    LRESULT OnPageTreeSelChanging(NMHDR* nm);
    void OnPageTreeSelChanged(NMHDR* nm);

    bool m_bTreeViewMode = true;
    CTreeCtrl* m_pwndPageTree = nullptr;
    CPropPageFrame* m_pFrame = nullptr;
    bool m_bPageTreeSelChangedActive = false;
    bool m_bPageCaption = false;
    bool m_bTreeImages = false;
    QString m_strEmptyPageMessage;
    int m_nPageTreeWidth = DefaultTreeWidth;
};
