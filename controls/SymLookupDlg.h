#pragma once
// CSymLookupDlg ("Symbol Lookup", dialog 232): a modeless window over the console view that
// searches the quote servers' symbol list by symbol or by company name and lists the matches
// (symbol, company name) sorted by symbol; a row is dragged out as a symbol drag text. Cancel
// and the close box ask the view to destroy it (its command 1134); it deletes itself.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include "controls/EditCombos.h"
#include "controls/TextEdits.h"
#include "controls/TradeDialogsIds.h"
#include "platformgui/Dialog.h"

class QMimeData;

class CSymLookupDlg : public CDialog {
public:
    static constexpr UINT TemplateId = TradeDialogsIds::IddSymLookup;
    // The view's command that closes the dialog.
    static constexpr UINT CmdClosed = 1134;
    enum SearchType { BySymbol = 0, ByCompany = 1 };
    // A symbol is read into 19 characters with the terminating zero.
    static constexpr int MaxDragSymbol = 18;

    explicit CSymLookupDlg(CWnd* pView);
    // Creates the modeless window over the view.
    bool Create();

    bool OnInitDialog() override;
    void OnCancel() override;

    void OnFind();
    void OnClear();
    // A reply: the results become its items (symbol, company name) and are shown.
    void TakeReply(const QList<QPair<QString, QString>>& items);
    // Appends the results to the list; ends the wait.
    void ShowResults();

    bool IsWaiting() const { return m_bWaiting; }
    // The drag text of the first selected row; empty with none.
    QString DragText() const;
    // What a drag out of the list offers (null with no row selected).
    QMimeData* MakeDragData() const;
    void BeginDrag();

    int m_nSearchType = BySymbol;
    QString m_strSearch;
    QHash<QString, QString> m_results;

private:
    void ReadControls();
    void WriteControls();
    void SetWaiting(bool waiting);

    CWnd* m_pView = nullptr;
    bool m_bWaiting = false;
    CJuxCombo m_by;
    CSymbolEdit m_text;
};
