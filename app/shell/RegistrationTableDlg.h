#pragma once
// CRegistrationTableDlg (dialog 131, "Registration Table"): modeless; what is subscribed
// to which data (local client programs, windows, spreads, automation objects, quote
// connections) as a tree, and the rate of incoming quotes. One dialog is kept as the one
// the main window's fold refreshes; each one deletes itself when closed.
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>

#include "platformgui/Dialog.h"

class CTreeCtrl;

class CRegistrationTableDlg : public CDialog {
public:
    static constexpr UINT TemplateId = 131;
    enum Controls {
        IdTree = 1000,
        IdRefresh = 1017,
        IdExpand = 1016,
        IdClose = 1014,
        IdCurrent = 2318,
        IdTotal = 2319,
        IdQuotes = 2321,
        IdRegQuotes = 2323
    };

    explicit CRegistrationTableDlg(CWnd* pParent = nullptr);
    ~CRegistrationTableDlg() override;

    bool OnInitDialog() override;
    void OnOK() override {} // Enter does nothing
    void OnCancel() override;
    void RefreshCounters();
    void FillTree();
    void OnExpandAll();
    CTreeCtrl* Tree() const;

    // The command: a new dialog, shown and kept as the one to refresh.
    static CRegistrationTableDlg* Open(CWnd* pParent);
    static CRegistrationTableDlg* Current();

protected:
    void OnSize(UINT nType, int cx, int cy) override;
    void PostNcDestroy() override;

private:
    QRect m_initialClient;
    QRect m_initialTree;
    QList<QPair<HWND, QRect>> m_below; // the controls below the tree, where they were made
};

// The seconds between two folds of the quote counter into the total (the main window's
// one-second timer folds on every second tick).
constexpr int QuoteFoldSeconds = 2;
// The current rate of the counter folded now.
int CurrentQuoteRate(int counted);
// The rate of the running total over the seconds since the start; 0 before a second passed.
int TotalQuoteRate(qint64 total, qint64 elapsedSeconds);
// The main window's fold: the counter goes into the total, an open dialog shows the
// figures, the counter starts again at 0 (the total too once it reached 2000000000).
void FoldQuoteCounter();
