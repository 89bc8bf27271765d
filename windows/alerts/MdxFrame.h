#pragma once
// CMdxFrame: the Exchange Alerts window. The filter bar above (symbol box, time window, markets and
// categories), the alert list and a status bar with the New York imbalance totals. It registers
// the "-ALERT-" feed, adds the entitled alerts as they come and refreshes the list every 2 s.
// Its settings live in its "MdxStatus-n" section.
#include <QString>
#include <memory>

#include "windows/alerts/AlertFeedFrame.h"
#include "controls/WindowDrag.h"

class CDialogBar;
class CJuxStatusBar;
class CMdxView;
class CSymbolCombo;

class CMdxFrame : public CAlertFeedFrame {
public:
    static constexpr int WindowType = 122;

    CMdxFrame();
    ~CMdxFrame() override;

    CMdxView* View() const { return m_view; }
    CDialogBar* FilterBar() const { return m_bar; }
    // The "Multiple symbols" box clicked.
    void OnMultipleSymbols();
    // Applies a symbol (single-symbol mode: it replaces the filter) and rebuilds the rows.
    void SetSymbolFilter(const QString& symbol, bool broadcast, bool forceRebuild);
    // The filter bar's controls into the filters, then the rows rebuilt.
    void OnFilterChanged();
    void RebuildRows(bool clear) override { RebuildRows(clear, QString()); }
    // The rows of one market (all markets when empty) rebuilt.
    void RebuildRows(bool clear, const QString& market);
    void UpdateTitle();
    void UpdateImbalanceTotals();
    QString StatusText(int pane) const;
    void LoadSettings();

    // ---- CBaseFrame
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnMdxListReply(CBaseMsg& reply) override;
    // The name is all the window wants of a symbol's quote: its subscription goes once it has come.
    void RequestQuoteData(CBaseMsg& reply) override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    void OnBlink() override;
    // The symbol box's colour: whether its text is the symbol applied.
    void UpdateSymbolColour();
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The window's commands.
    void RunSettings();
    void RunSymbolList();
    void CopySelection();
    // The name of the symbol shown (from its quote reply).
    const QString& SecurityName() const { return m_securityName; }
    COLORREF SymbolBoxColour() const { return m_fieldColour; }
    // Whether the symbol box completes a typed symbol (the program-wide option).
    bool SymbolBoxCompletes() const;

protected:
    int OnCreate() override;
    void OnActivate(UINT state, bool byMouse) override;
    QString SectionKind() const override { return QStringLiteral("MdxStatus"); }
    bool HasSettings() const override { return m_view != nullptr; }
    // A US alert with a category, or one of the other markets' alerts; the rows take it when the
    // station is entitled to its service.
    bool TakeAlert(CBaseMsg& msg, const CAlert2Msg& alert) override;
    // The rows shown again and the New York totals.
    void RedrawRows() override;
    void WriteSettings(const QString& target, const QString& file) override;

private:
    void RequestSecurityName(const QString& symbol);
    bool TranslateRightButton(const MSG& msg);
    void ShowContextMenu(QPoint screen, bool rowMenu);
    void RunHotKey(UINT id);
    void FiltersToControls();
    void ControlsToFilters();
    void ApplySymbolCompletion();
    QString SymbolBoxText() const;
    bool Entitled(int service) const;

    CMdxView* m_view = nullptr;
    CDialogBar* m_bar = nullptr;
    std::unique_ptr<CSymbolCombo> m_symbolBox; // the bar's symbol box: a letter typed is a capital
    CJuxStatusBar* m_status = nullptr;
    QString m_openSymbol;
    QString m_securityName;
    COLORREF m_fieldColour = 0; // the symbol box's colour, once set
    bool m_fieldColourSet = false;
    QString m_nameSymbol; // the symbol m_securityName is asked for
    CWindowDrag m_drag;
};
