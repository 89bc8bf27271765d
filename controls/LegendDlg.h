#pragma once
// CLegendDlg: a small modeless window that explains a window's keys or icons in a two-column list,
// the key column taking its share of the width and the description the rest. Its window keeps at
// most one of each kind in a slot: Open brings the open one forward, else makes a new one; closing
// it destroys it and clears the slot.
#include <functional>

#include <QList>
#include <QPair>
#include <QString>

#include "platformgui/Dialog.h"

class CLegendDlg : public CDialog {
public:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

protected:
    // The key column takes 1/keyShare of the list's width.
    struct Columns {
        UINT keyHeading;
        UINT textHeading;
        int keyShare;
    };
    CLegendDlg(UINT templateId, int listId, CWnd* owner, Columns columns);

    // The one in slot brought forward, else the one make gives created over owner and kept in slot
    // until it is destroyed; nullptr when it cannot be made.
    template <class Dlg, class Make>
    static Dlg* OpenIn(Dlg*& slot, CWnd* owner, Make make)
    {
        if (slot) {
            slot->ShowWindow(SW_SHOW);
            slot->SetActiveWindow();
            return slot;
        }
        Dlg* dlg = make();
        slot = dlg;
        dlg->m_forget = [&slot] { slot = nullptr; };
        if (!dlg->Create(dlg->GetTemplateId(), owner)) {
            slot = nullptr;
            delete dlg;
            return nullptr;
        }
        dlg->ShowWindow(SW_SHOW);
        return dlg;
    }

    // Key and description of every row, in list order.
    virtual QList<QPair<QString, QString>> Rows() const = 0;

    void PostNcDestroy() override;
    void OnSize(UINT nType, int cx, int cy) override;

    CWnd* m_pOwner;

private:
    void LayOut();

    int m_listId;
    Columns m_columns;
    std::function<void()> m_forget;
};
