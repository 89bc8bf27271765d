#pragma once
// Property sheets: a dialog that shows one property page at a time under a row of tabs, with
// OK, Cancel and Apply below. Pages belong to their owner; a page's window is made when it is
// first shown. Leaving a page asks its OnKillActive first: a page that refuses stays shown,
// and OK does not close the sheet while the shown page refuses. Cancel, Escape and the close
// box end the sheet with IDCANCEL without asking. Apply is lit while a page is changed and the
// sheet's owner has said how to write (SetApplyHandler): it asks the shown page to leave as OK
// does, writes, marks every page unchanged and greys again. Ctrl+Tab and Ctrl+Shift+Tab move to the next and previous
// page, wrapping round; Tab walks the sheet's controls and the shown page's as one order.
#include <QList>
#include <QRect>
#include <functional>
#include <QString>

#include "platformgui/Dialog.h"

class CPropertyPage;

constexpr UINT ID_APPLY_NOW = 0x3021;
// The texts of the sheet's buttons (resource strings; English without a library).
constexpr UINT IDS_SHEET_OK = 64100;
constexpr UINT IDS_SHEET_CANCEL = 64101;
constexpr UINT IDS_SHEET_APPLY = 64102;

class CPropertySheet : public CDialog {
public:
    explicit CPropertySheet(const QString& caption, CWnd* pParent = nullptr, int selectPage = 0);
    ~CPropertySheet() override;

    // Pages in order of adding; the sheet does not own them.
    virtual void AddPage(CPropertyPage* page);
    virtual void RemovePage(int index);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const;
    // The page chosen in the tabs (its window may be hidden by a subclass), and its index.
    CPropertyPage* GetActivePage() const { return GetPage(m_active); }
    int GetActiveIndex() const { return m_active; }
    // Shows page index: the shown page is asked to leave first (false: it refused; it stays).
    virtual bool SetActivePage(int index);
    bool SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
    // The page's title: its dialog template's caption.
    QString GetPageTitle(int index) const;
    // Whether the active page's window is shown.
    bool IsPageShown() const;

    void SetTitle(const QString& caption);
    // The tab row (a hidden one still numbers the pages).
    CWnd* GetTabControl() const { return m_pTab; }
    // The height of a row of tabs in this sheet's font.
    int MeasureTabRowHeight() const;

    bool PreTranslateMessage(MSG* pMsg) override;

    // What Apply writes (the same as after OK); false: nothing written, the pages stay changed.
    void SetApplyHandler(std::function<bool()> apply);
    // A page's changed mark moved: Apply follows.
    void PageChanged();
    bool IsApplyEnabled() const;
    // Apply: the shown page is asked to leave (it stays shown), then the handler writes.
    bool ApplyNow();

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnDestroy() override;

    // Asks the shown page to leave and hides it; false when it refused.
    bool HideActivePage();
    // Shows the active page in the page rectangle, making its window first.
    bool ShowActivePage();
    // Ctrl+Tab and Ctrl+Shift+Tab: the next or previous page.
    virtual void OnNextPageKey(bool previous);
    // The controls that Tab walks, in order.
    virtual QList<CWnd*> TabOrder() const;

    // Moves every child window by (dx, dy).
    void MoveChildren(int dx, int dy);

    QRect m_rectPage; // where pages are shown, in client coordinates
    QRect m_rectTab;  // the tab control's rectangle

private:
    void BuildTemplate(const QString& caption);
    QSize LargestPageSize() const;
    void LayOut();
    void SyncTabs();

    QList<CPropertyPage*> m_pages;
    int m_active = 0;
    CWnd* m_pTab = nullptr;
    int m_syncingTabs = 0;
    std::function<bool()> m_onApply;
};
