#pragma once
// CScannerFrame: the scanner window. It subscribes the quote servers' scanner hits ("-SCANNER-"),
// takes the reply's hits and the streamed ones into its list, and opens a window for a
// double-clicked row's symbol. Its settings live in its "Scanner-n" section.
#include <QString>

#include <QStringList>

#include "app/frames/SectionSavingFrame.h"
#include "controls/WindowDrag.h"

class CJuxStatusBar;
class CScannerView;

class CScannerFrame : public CSectionSavingFrame {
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
    void SaveSettings(bool defaultsCopy) override;
    // The link symbol (a right click's or a double click's row) to the link group.
    void BroadcastLinkSymbol();
    void SwitchToFocusWindow();
    void ToggleHeader();
    void ToggleScrollBars();
    // The settings dialog, applied on OK; the symbol list (in multiple-symbol mode).
    void RunSettings();
    void RunSymbolList();
    const QString& LinkSymbol() const { return m_linkSymbol; }
    // The texts of the popup menu shown last (the row's menu or the window's).
    const QStringList& LastContextMenu() const { return m_lastContextMenu; }

    // ---- CBaseFrame
    void InitFrame() override;
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnTick250ms() override;
    void OnBlink() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate() override;
    void OnActivate(UINT state, bool byMouse) override;
    QString SectionKind() const override { return QStringLiteral("Scanner"); }

private:
    bool Entitled(int service) const;
    void MapCommands();
    bool TranslateRightButton(const MSG& msg);
    void ShowContextMenu(QPoint screen, bool rowMenu);

    CScannerView* m_view = nullptr;
    CJuxStatusBar* m_statusBar = nullptr;
    bool m_newData = false;
    CWindowDrag m_drag;
    int m_dragRow = -1;
    QString m_linkSymbol;
};
