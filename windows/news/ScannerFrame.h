#pragma once
// CScannerFrame: the scanner window. It subscribes the quote servers' scanner hits ("-SCANNER-"),
// takes the reply's hits and the streamed ones into its list, and opens a window for a
// double-clicked row's symbol. Its settings live in its "Scanner-n" section.
#include <QString>

#include "app/frames/BaseFrame.h"

class CScannerView;

class CScannerFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 161;

    CScannerFrame();
    ~CScannerFrame() override;

    CScannerView* View() const { return m_view; }
    void Subscribe();
    // The double-click action on the shown row at the list row.
    void RunDoubleClick(int item);
    void UpdateTitle();
    void LoadSettings();
    // Into the own section, or (defaultsCopy) into "Scanner-0" when the section is "Scanner-1".
    void SaveSettings(bool defaultsCopy);

    // ---- CBaseFrame
    void InitFrame() override;
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnTick250ms() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void SaveStateAndClose(int instance) override;
    void SaveState(int instance) override;
    void CloseWithoutSaving() override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    void OnClose() override;

private:
    bool Entitled(int service) const;

    CScannerView* m_view = nullptr;
    bool m_newData = false;
    bool m_saving = false;
    bool m_closed = false;
};
