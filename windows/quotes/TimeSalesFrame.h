#pragma once
// CTimeSalesFrame: the Time and Sales window. It subscribes the symbol typed into its symbol bar
// (or a list of symbols) for time-and-sales data, hands each print to its print model
// (TsPrints.h) and copies the model's rows into its grid at most once per 125 ms tick. With the
// History box checked it asks for the prints around a time instead and pages through them.
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "app/frames/BaseFrame.h"
#include "controls/WindowDrag.h"
#include "windows/quotes/TsPrints.h"

class CDialogBar;
class CGridCtrl;
class CJuxStatusBar;
class CComboBox;
class CMenu;
class CTsSettingsDlg;
class CSymbolDropHandler;
class CJuxDateTimeCtrl;

class CTimeSalesFrame : public CBaseFrame {
public:
    static constexpr int WindowType = 105;
    static constexpr int DefaultWidth = 60;
    // The time "09:30:01" needs more than 60 pixels in the grid's font.
    static constexpr int TimeWidth = 72;
    static constexpr int ShownWidth = 70;

    CTimeSalesFrame();
    ~CTimeSalesFrame() override;

    // ---- hooks of the window framework
    void InitFrame() override;
    void TakeOpenValues(const CWindowOpenArgs& args, bool afterFirstUpdate) override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnTick125ms() override;
    void RegisterSubscriptions() override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void SetFrameTitle(const QString& text) override;
    void WriteSection() override;
    void ReadSection() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    void RequestQuoteData(CBaseMsg& reply) override;
    void OnBrokerCodesChanged() override;
    void OnBlink() override;

    // ---- symbols
    // Single-symbol mode: loads the symbol (the symbol box's text when empty).
    void LoadSymbol(const QString& symbol, bool broadcast);
    // Multiple symbols: adds the symbol box's text, or removes a symbol.
    bool AddSymbol();
    void RemoveSymbol(const QString& symbol);
    void RemoveAllSymbols();
    // Empties the symbol list and ends its subscriptions, without asking.
    void ClearSymbolList();
    void SubscribeSymbol(const QString& symbol, bool subscribe);
    // History: the page ending at time ("HHMMSS"), or the older or newer page.
    void RequestHistory(const QString& time, char direction, int count);
    void PageOlder();
    void PageNewer();
    // Rows of the grid that fit in the window (a history page).
    int PageSize() const;

    // ---- commands
    // The settings dialog's result taken over (the window's symbols subscribed again as needed).
    void ApplySettings(const CTsSettings& settings);
    void OnSettings();
    void FillSettingsSheet(CTsSettingsDlg& dlg) const;
    void TakeSettingsSheet(const CTsSettingsDlg& dlg);
    void OnSymbolList();
    // Link Windows mode started from this window with its symbol.
    void StartLinkWindows();
    // A dropped symbol-list text: its symbol loaded (or added) and the drop told to the automation clients.
    bool OnDropSymbols(const QString& dropText);
    // The title: the description and the symbol, in the order the SymOnLeft setting says.
    QString DescriptionTitle() const;
    const QString& Description() const { return m_company; }
    void SaveAsDefault();
    QString CopyAllText() const;

    // ---- the grid
    // Copies the model's rows into the grid and repaints it once.
    void Redisplay();
    void BuildColumns();
    // After a heading was dragged onto another column: the column order as the grid now has it.
    void OnColumnMoved();
    // Column kinds and widths in display order.
    std::vector<std::pair<int, int>> m_columns;
    static std::vector<std::pair<int, int>> DefaultColumns();
    int ColumnOfKind(int kind) const;

    CTsPrintModel& Model() { return m_model; }
    const CTsPrintModel& Model() const { return m_model; }
    CGridCtrl* Grid() const { return m_grid; }
    CJuxStatusBar* StatusBar() const { return m_statusBar; }
    CComboBox* SymbolBox() const;
    CDialogBar* SymbolBar() const { return m_symbolBar; }
    // The history time picker of the symbol bar (its check box is the History box).
    CJuxDateTimeCtrl* TimePicker() const { return m_timePicker; }
    bool RequestOutstanding() const { return m_requestOutstanding; }
    // Redisplays since the window opened (the benchmark's and tests' count).
    quint64 m_redisplays = 0;
    // The file of the window's section: the defaults file for "-0", the desktop file otherwise.
    QString SectionFile() const;
    static QString DefaultsFile();
    QFont DefaultGridFont() const { return m_defaultFont; }

protected:
    int OnCreate() override;
    void OnActivate(UINT state, bool byMouse) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

public:
    // ---- right-button dragging: a press starts it, a release inside the small square around
    // the press point opens the context menu (the row menu over a grid row, else the window menu).
    bool IsRightDragging() const { return m_drag.Active(); }
    QString m_linkSymbol; // the Sym text of the row right-clicked

private:
    void MapCommands();
    void UpdateBarButtons();
    // The quote server identified itself as keeping the day's prints ([SpecialValues] SolidState).
    static bool SolidStateQuotes();
    // The History box: history mode follows it; leaving it reloads the live rows.
    void OnHistoryCheck();
    void ApplyLook();
    void ShowHistoryPage();
    void TakeReplyItems(CBaseMsg& msg, std::vector<CTsPrint>& items, int& recordCount, char& direction,
                        QString& company) const;
    void SubscribeList(bool subscribe);
    void ReadColumns(const QString& section, const QString& file);
    void TakeLinkedText(const QString& symbol);
    bool TranslateWindowKey(MSG* pMsg);
    bool TranslateRightButton(const MSG& msg);
    void UpdateCursor();
    void RunHotKey(UINT id);
    void SetLinkSymbol();
    void SendToFocusWindow();
    void ShowContextMenu(QPoint screen, bool rowMenu);
    void BuildWindowMenu(CMenu& menu) const;
    QString TimeText() const;
public:
    // The symbol box on the window colour while its text is the loaded symbol (or in multi-symbol
    // mode), on the highlight colour while the trader has typed another.
    void UpdateSymbolColour();
    bool SymbolBoxShowsLoaded() const { return m_symbolLoadedLook == 1; }

private:

    CTsPrintModel m_model;
    CGridCtrl* m_grid = nullptr;           // owned by its window
    CJuxStatusBar* m_statusBar = nullptr;  // owned by its window
    CDialogBar* m_symbolBar = nullptr;     // owned by its window
    CJuxDateTimeCtrl* m_timePicker = nullptr; // owned by its window
    QString m_initialSymbol;
    QString m_company;
    QString m_requestedRoot;
    QFont m_gridFont;
    bool m_hasGridFont = false;
    QFont m_defaultFont;
    CWindowDrag m_drag;
    int m_dragRow = -1;
    int m_symbolLoadedLook = -1; // 1 loaded, 0 typed, -1 not drawn yet
    std::unique_ptr<CSymbolDropHandler> m_dropTarget;
    QString m_historyTime; // "HHMMSS" of the loaded history page, empty live
    bool m_firstReply = false;
    bool m_requestOutstanding = false;
    bool m_listLoaded = false;
    int m_shownRows = 0; // grid rows that hold a print
};
