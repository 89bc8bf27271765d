#pragma once
// CTimeSalesFrame: the Time and Sales window. It subscribes the symbol typed into its symbol bar
// (or a list of symbols) for time-and-sales data, hands each print to its print model
// (TsPrints.h) and copies the model's rows into its grid at most once per 125 ms tick. With the
// History box checked it asks for the prints around a time instead and pages through them.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

#include "app/frames/BaseFrame.h"
#include "windows/quotes/TsPrints.h"

class CDialogBar;
class CGridCtrl;
class CComboBox;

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
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, int extra1, int extra2) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    void SetFrameTitle(const QString& text) override;
    void WriteSection() override;
    void ReadSection() override;
    bool PreTranslateMessage(MSG* pMsg) override;

    // ---- symbols
    // Single-symbol mode: loads the symbol (the symbol box's text when empty).
    void LoadSymbol(const QString& symbol, bool broadcast);
    // Multiple symbols: adds the symbol box's text, or removes a symbol.
    bool AddSymbol();
    void RemoveSymbol(const QString& symbol);
    void RemoveAllSymbols();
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
    void SaveAsDefault();
    QString CopyAllText() const;

    // ---- the grid
    // Copies the model's rows into the grid and repaints it once.
    void Redisplay();
    void BuildColumns();
    // Column kinds and widths in display order.
    std::vector<std::pair<int, int>> m_columns;
    static std::vector<std::pair<int, int>> DefaultColumns();
    int ColumnOfKind(int kind) const;

    CTsPrintModel& Model() { return m_model; }
    const CTsPrintModel& Model() const { return m_model; }
    CGridCtrl* Grid() const { return m_grid; }
    CComboBox* SymbolBox() const;
    CDialogBar* SymbolBar() const { return m_symbolBar; }
    bool RequestOutstanding() const { return m_requestOutstanding; }
    // Redisplays since the window opened (the benchmark's and tests' count).
    quint64 m_redisplays = 0;
    // The file of the window's section: the defaults file for "-0", the desktop file otherwise.
    QString SectionFile() const;
    static QString DefaultsFile();

protected:
    int OnCreate() override;

private:
    void MapCommands();
    void UpdateBarButtons();
    void ApplyLook();
    void ShowHistoryPage();
    void TakeReplyItems(CBaseMsg& msg, std::vector<CTsPrint>& items, int& recordCount, char& direction,
                        QString& company) const;
    void SubscribeList(bool subscribe);
    void ReadColumns(const QString& section, const QString& file);

    CTsPrintModel m_model;
    CGridCtrl* m_grid = nullptr;           // owned by its window
    CDialogBar* m_symbolBar = nullptr;     // owned by its window
    QString m_initialSymbol;
    QString m_company;
    bool m_firstReply = false;
    bool m_requestOutstanding = false;
    bool m_listLoaded = false;
    int m_shownRows = 0; // grid rows that hold a print
};
