#pragma once
// CAxInfoDlg ("ActiveX Info"): for each event handler the events waiting and the live client
// objects, and the registration table's keys with their receiver counts, split into the quote
// keys (the last entry of the key is a Level I quote entry) and the others. The waiting counts
// follow every second; the lists only on "Refresh".
#include <QString>
#include <QStringList>

#include "automation/AxIds.h"
#include "platformgui/Dialog.h"

class CAxRegTable;
class CAxServer;
class CAxWorkers;

class CAxInfoDlg : public CDialog {
public:
    static constexpr UINT TemplateId = AxIds::IddAxInfo;
    static constexpr UINT_PTR TimerId = 1; // the window layer takes no timer 0
    static constexpr UINT TimerPeriod = 1000;

    // The five handlers, in the dialog's row order.
    enum Row { Book, Order, Position, Quote, Generic, RowCount };
    static const char* const RowClasses[RowCount];

    CAxInfoDlg(CAxServer& server, CWnd* pParent = nullptr);

    // The main window's command: the live-object counts, then the dialog, modal.
    static void Run(CAxServer& server);

    // "%s (%d)" lines of the table's keys: quote keys and the others, sorted by key.
    static void RegistrationLines(const CAxRegTable& table, QStringList& quoteLines, QStringList& bookLines);

    void ReadLiveCounts();
    void ReadPendingCounts();
    void Refresh();

    int m_queue[RowCount] = {};
    int m_objects[RowCount] = {};

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnTimer(UINT_PTR nIDEvent) override;

private:
    void WriteNumbers();

    CAxServer& m_server;
};
