#pragma once
// CCancelDialog ("Canceling All Open Orders...", dialog 250): the modeless please-wait box of a
// window that sends or cancels a series of orders one by one. Between two orders the caller runs
// Pump, which serves every pending event and returns whether Stop (or Esc) was pressed; the box
// stays until its caller destroys it.
#include <QString>

#include "controls/TradeDialogsIds.h"
#include "platformgui/Dialog.h"

class CCancelDialog : public CDialog {
public:
    static constexpr UINT TemplateId = TradeDialogsIds::IddCancelDialog;

    // owner: the window the box is centred over.
    explicit CCancelDialog(CWnd* owner);
    // Creates and shows the box, with its title and text when given.
    bool Create(const QString& title = {}, const QString& text = {});

    bool OnInitDialog() override;
    void OnCancel() override;

    bool Pump();
    bool IsStopped() const { return m_bStop; }
    void Reset() { m_bStop = false; }

private:
    CWnd* m_pOwner;
    QString m_title, m_text;
    bool m_bStop = false;
};
