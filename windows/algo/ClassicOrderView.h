#pragma once
// CAoeOrderView: the classic algo window's orders: the cached orders sent from its stage (those
// carrying OrderFlags 0x4000), all, open or closed; a parameter edited on an open order marks its
// cell and checks its row, Change sends the checked rows as replaces, Cancel cancels them.
#include "windows/algo/ClassicPane.h"

class COrderUpdateMsg;

class CAoeOrderView : public CAoePane {
public:
    explicit CAoeOrderView(CAoeFrame& frame);

    void SetFilter(bool open, bool closed);
    bool ShowOpen() const { return m_showOpen; }
    bool ShowClosed() const { return m_showClosed; }
    bool PassesFilter(const COrderUpdateItem& order) const;

    void Reload();
    void LoadRows();
    void OnOrderUpdate(const COrderUpdateMsg& msg, COrderUpdateItem* record);
    void OnOrderId(const COrderUpdateItem* record);
    void FillRow(int row, COrderUpdateItem& record);
    int FindRow(const COrderUpdateItem* record) const;

    bool ChangeRow(int row);
    bool CancelRow(int row);
    // Ask, then change or cancel the checked rows; the number refused.
    int ChangeSelected();
    int CancelSelected();
    void ShowHistory();
    bool CanRun(UINT id) const override;
    // The text a cell of the row's order shows, as the row fill writes it.
    QString OrderText(int row, int id) const;

protected:
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnEndEdit(int row, int id) override;
    void AfterColumns() override { Reload(); }

private:
    void ShadeRowStripe(int row);
    bool m_showOpen = true;
    bool m_showClosed = true;
};
