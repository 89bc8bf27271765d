#pragma once
// COeFormFrame: a maintenance window (Frame) of one fixed form (Form), Order Maintenance's or Trade
// Maintenance's, one at a time: the form over a status bar of one pane, in one section of the
// desktop file whatever the instance. It opens for a record, named by its id, instrument letter and
// account, and asks for it once. It writes its state (WriteState) when the trader closes it and at
// an exit's or a layout's save, which then closes it without more; a close without saving writes
// nothing. The window's own keys (TranslateKeyDown) come before the form's.
#include <QString>
#include <utility>

#include "app/frames/BaseFrame.h"
#include "controls/OeFormWindow.h"
#include "core/cache/WindowHost.h"
#include "core/global/OrderEntryWindowOps.h"
#include "platform/MessageIds.h"
#include "platformgui/StatusBar.h"

template <class Frame, class Form> class COeFormFrame : public CBaseFrame {
public:
    Form* View() const { return m_view; }
    QString StatusText() const { return m_statusBar ? m_statusBar->GetPaneText(0) : QString(); }

    void SaveState(int) override { WriteState(); }
    bool PreTranslateMessage(MSG* pMsg) override
    {
        if (m_view && pMsg->message == WM_KEYDOWN && TranslateKeyDown(pMsg)) return true;
        return CBaseFrame::PreTranslateMessage(pMsg);
    }

    // The record the window opens for; the id is cleared once the record is asked for.
    qint32 m_pendingRecordId = 0;
    char m_instrument = 0;
    QString m_account;

protected:
    COeFormFrame(int windowType, QString section) : m_section(std::move(section))
    {
        m_nWindowType = windowType;
        m_strSection = m_section;
    }

    int OnCreate() override
    {
        m_strSection = m_section;
        if (CBaseFrame::OnCreate() == -1) return -1;
        return OeFormWindow::CreateForm(static_cast<Frame&>(*this), m_view, m_statusBar, true) ? 0 : -1;
    }
    void OnClose() override
    {
        if (m_bSavingForLayout) return;
        if (m_bSaveOnClose) WriteState();
        CBaseFrame::OnClose();
    }

    // The opener's record: its id, its instrument letter and its account.
    void TakeRecordValues(const CWindowOpenArgs& args)
    {
        m_pendingRecordId = args.values.value(0);
        m_instrument = char(args.values.value(1));
        m_account = args.text1.trimmed();
    }
    // Asks for the pending record, once: its account, id and instrument (an equity's unless the
    // opener named one), with this window as requester. Nothing without a pending record.
    template <class RecordRqst> void SendRecordRequest(RecordRqst& request)
    {
        if (m_pendingRecordId <= 0) return;
        request.m_Acct = m_account;
        request.m_RecordId = m_pendingRecordId;
        request.m_Instrument = m_instrument ? m_instrument : 'E';
        request.m_SourceThreadId = ReceiverId();
        m_pendingRecordId = 0;
        OrderEntryWindowOps().SendToServer(request);
    }

    // The window's state in its section.
    virtual void WriteState() = 0;
    // A key down before the form sees it (the form is made); true when the window used it.
    virtual bool TranslateKeyDown(MSG* pMsg) = 0;
    // The window's one section.
    const QString& FormSection() const { return m_section; }

    Form* m_view = nullptr; // owned by its window
    CStatusBar* m_statusBar = nullptr;

private:
    QString m_section;
};
