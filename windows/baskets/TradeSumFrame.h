#pragma once
// CTradeSumFrame: the trade summary window. It subscribes the positions and executions of every
// station account, keeps the rows (CTradeSumRows) that its orders pane lists and the side totals that
// its totals pane shows, asks for the CUSIPs its rows lack, and keeps its colours, formats, column
// layouts, sort and account filter in its "TradeSummary-n" section.
#include <QFont>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "app/frames/SectionSavingFrame.h"
#include "platform/ColorRef.h"
#include "windows/baskets/TradeSumRows.h"

class CMenu;
class CProgressWnd;
class CSplitterWnd;
class CStatusBar;
class CTradeSumTotalView;
class CTradeSumView;

class CTradeSumFrame : public CSectionSavingFrame {
public:
    static constexpr int WindowType = 129;

    enum Colour { FirstBack, SecondBack, ThirdBack, BuyText, SellText, ShortText, TotalText, GridColour, ColourCount };
    struct CSettings {
        std::array<COLORREF, ColourCount> colours{};
        bool gridLines = true;
        bool totalDecimals = true;
        int avgDecimals = 4;
        bool sameExpFile = false;
        bool restoreFilter = false;
    };
    static CSettings DefaultSettings();

    CTradeSumFrame();
    ~CTradeSumFrame() override;

    CTradeSumRows& Rows() { return *m_rows; }
    CTradeSumView* OrdersPane() const { return m_orders; }
    CTradeSumTotalView* TotalsPane() const { return m_totals; }
    const CSettings& Settings() const { return m_settings; }
    // New settings: colours, formats and the panes repainted.
    void ApplySettings(const CSettings& settings);
    bool ShowsBoAcct() const;
    // The font of both lists (the program's list font until one is chosen).
    const QFont& ListFont() const { return m_font; }
    void ApplyFont(const QFont& font);

    void LoadSettings();
    // Into the own section, or (asDefault) into "TradeSummary-0" when the section is "TradeSummary-1".
    void SaveSettings(bool asDefault) override;

    // ---- commands
    void EditFilter();
    void RemoveFilter();
    // Writes the export file; false (and said) when it cannot be written.
    bool ExportToFile(const QString& path);
    void Export();
    void OpenSettings();
    void CopySelection();
    // The lines of the export file, in the file's form; step runs after each line.
    QString ExportText(const std::function<void()>& step = {}) const;
    // Sees the export's progress window once shown and after each step (tests).
    std::function<void(CProgressWnd&)> m_exportWatch;
    // The rows and both panes after the rows changed.
    void RefreshPanes(bool listChanged);
    // The header's popup at a screen point: the menu bar's popups (the totals pane's without Filter),
    // System, Exit and Exit All.
    void ShowHeaderMenu(QPoint at, bool totals);
    void BuildHeaderMenu(CMenu& popup, CMenu& bar, bool totals) const;
    // A window-level hot key of the table's command id.
    void RunHotKey(UINT id);

    // ---- CBaseFrame
    void InitFrame() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void RequestQuoteData(CBaseMsg& reply) override;
    void OnTradeListLoaded(char instrument) override;
    void OnPositionTotalsUpdated() override;
    void OnAccountListReset() override;
    // A session's position list is in: the rows are its positions' (after a re-login, not the old session's).
    void OnStartupComplete() override;
    bool PreTranslateMessage(MSG* pMsg) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    int OnCreate() override;
    // Before a minimise or maximise from the normal placement the panes' sizes are kept too.
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    QString SectionKind() const override { return QStringLiteral("TradeSummary"); }

private:
    void MapCommands();
    // "OrdersSize" and "TotalsSize" into the section and into "TradeSummary-0".
    void SavePaneSizes(const QString& target);
    void RegisterTradeData(bool reg);
    void AskCusips(const QList<CTradeSumRows::CCusipAsk>& asks);
    void TakeQuoteReply(CBaseMsg& reply);
    QString RunExportDialog();

    std::unique_ptr<CTradeSumRows> m_rows;
    CSettings m_settings;
    CSplitterWnd* m_splitter = nullptr;
    CTradeSumView* m_orders = nullptr;
    CTradeSumTotalView* m_totals = nullptr;
    CStatusBar* m_statusBar = nullptr;
    QString m_exportFile;
    QFont m_font;
    QFont m_programFont;
    bool m_totalsActive = false; // the pane the copy and select commands act on
};
