#pragma once
// CImbMonFrame: the Imbalance Monitor. A symbol bar above (one symbol or pattern, or a list of
// them), the list of imbalances (one row per symbol and market of the cache) and a status bar
// whose two gauges show the entitled buy and sell totals. It registers the "-ALERT-" feed,
// refreshes every 2 s while alerts arrive, and keeps its settings in "ImbalanceMonitor-n".
#include <QString>
#include <memory>

#include "windows/alerts/AlertFeedFrame.h"
#include "controls/WindowDrag.h"
#include "platform/ColorRef.h"

class CDialogBar;
class CJuxStatusBar;
class CImbMonView;
class CSymbolCombo;
class CSymbolDragList;
class CSymbolDropTarget;

class CImbMonFrame : public CAlertFeedFrame {
public:
    static constexpr int WindowType = 158;

    CImbMonFrame();
    ~CImbMonFrame() override;

    CImbMonView* View() const { return m_view; }
    CDialogBar* SymbolBar() const { return m_bar; }
    CJuxStatusBar* StatusBar() const { return m_status; }
    // Single-symbol mode: the field's text (or link) becomes the symbol; multiple: it joins the set.
    void ApplySingleSymbol(const QString& text, bool link);
    void AddSymbolToList(const QString& text);
    void OnMultipleSymbols();
    void RunSymbolList();
    void UpdateImbalanceTotals();
    void UpdateTitle();
    void RebuildRows(bool clear) override;
    void ToggleSymbolBar();
    void ToggleHeader();
    void RunSettings();
    // The filter file commands; false when the trader cancelled.
    bool AskToSaveFilters();
    void RemoveAllFilters();
    void LoadFilters();
    void SaveFilters();
    void SaveFiltersAs();
    // The column filters applied: headers marked and described, rows shown again.
    void ApplyFilters();
    // The right-clicked cell's value as its column's only condition.
    void AddQuickFilter();
    // The header menu's filter of the right-clicked column: the filter dialog of its kind (OK
    // replaces the column's condition), or the condition removed.
    void EditColumnFilter();
    void RemoveColumnFilter();
    // The cell a right click chose (line and column id), -1 when none; on the header the line is
    // -1 and m_clickedHeader is set.
    int m_clickedItem = -1;
    int m_clickedId = -1;
    bool m_clickedHeader = false;
    // A symbol drag dropped on the list: its second text (else its symbol) applied as the field's.
    bool OnDropSymbols(const CSymbolDragList& list);
    // The field's colour: the window's while its text is the applied symbol (or in multiple-symbol
    // mode), else the highlight.
    void UpdateSymbolColour();
    COLORREF SymbolFieldColour() const { return m_fieldColour; }
    CSymbolCombo* SymbolField() const { return m_field.get(); }
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;
    const QString& SingleSymbol() const { return m_single; }

    // ---- CBaseFrame
    void InitFrame() override;
    void OnMdxListReply(CBaseMsg& reply) override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void OnBlink() override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    int OnCreate() override;
    QString SectionKind() const override { return QStringLiteral("ImbalanceMonitor"); }
    bool HasSettings() const override { return m_view != nullptr; }
    // The alert into its symbol's and market's row.
    bool TakeAlert(CBaseMsg& msg, const CAlert2Msg& alert) override;
    // The rows shown again and the imbalance totals.
    void RedrawRows() override;
    void OnActivate(UINT state, bool byMouse) override;

private:
    void LoadSettings();
    // The gauges and pane texts in the buy and sell colours.
    void LoadStatusColours();
    void WriteSettings(const QString& target, const QString& file) override;
    void RunDoubleClick(int item);
    bool TranslateRightButton(const MSG& msg);
    void SetLinkSymbol();
    void RunHotKey(UINT id);
    QString SelectedSymbol() const;
    QString FieldText() const;
    // The linked text (the second one for an option) as a root in the field, then applied.
    void TakeLinkedSymbol(const QString& symbol, const QString& text);
    void ShowHeaderMenu(QPoint at);
    // The row menu; without the menu bar its popups, System, Exit and Exit All follow.
    void ShowRowMenu(QPoint at);
    // Actions, View, System, Exit and Exit All of the right-click menus.
    CRightClickMenu WindowMenu() const;
    // The menu bar's Filter popup, loaded into bar.
    static CMenu* LoadFilterPopup(CMenu& bar);
    void ApplySymbolCompletion();
    void SelectFieldText();

    CImbMonView* m_view = nullptr;
    CDialogBar* m_bar = nullptr;
    CJuxStatusBar* m_status = nullptr;
    QString m_single;
    bool m_showSymbolBar = false;
    bool m_showHeader = true;
    CWindowDrag m_drag;
    std::unique_ptr<CSymbolCombo> m_field;
    std::unique_ptr<CSymbolDropTarget> m_dropTarget;
    COLORREF m_fieldColour = 0;
    bool m_fieldColourSet = false;
};
