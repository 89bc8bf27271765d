#pragma once
// CFunDataFrame: the Fundamental Data window. The symbol typed, dropped or taken from the link
// group is subscribed with its fundamentals; the values come from the cache's quote record of it
// and its Level I half follows the quote updates. Its settings live in its "FunData-n" section.
#include <QString>
#include <QStringList>
#include <memory>

#include "windows/news/SymbolBarFrame.h"
#include "controls/WindowDrag.h"

class CFunDataView;
class CSymbolDropHandler;

class CFunDataFrame : public CSymbolBarFrame {
public:
    static constexpr int WindowType = 125;

    CFunDataFrame();
    ~CFunDataFrame() override;

    CFunDataView* View() const { return m_view; }
    QString Symbol() const; // root and class joined
    // The symbol box's text (or text) subscribed in place of the current one.
    void LoadSymbol(const QString& text, bool passOn);
    void Subscribe(const QString& symbol, bool subscribe);
    void Refill();
    bool OnDrop(const QString& text, bool unicode);
    void OnSettings();
    bool FieldShowsSymbol() const { return FieldLooksApplied(); }
    QString m_company;
    bool m_named = false; // a quote reply named the company (empty or not)

    // ---- CBaseFrame
    void InitFrame() override;
    void RegisterSubscriptions() override;
    void OnServerMessage(CBaseMsg& msg, void* item) override;
    void OnRequestReply(CBaseMsg& msg) override;
    void OnTick250ms() override;
    void OnLinkedSymbol(const QString& symbol, const QString& text, int group, const CLinkQuote& quote) override;
    void OnOrderSettingsChanged(int value, const QString& mask) override;
    bool PreTranslateMessage(MSG* pMsg) override;
    // The texts of the last menu a right click opened (tests read them).
    const QStringList& LastContextMenu() const { return m_lastContextMenu; }

protected:
    int OnCreate() override;
    QString SectionKind() const override { return QStringLiteral("FunData"); }
    bool HasSettings() const override { return m_view != nullptr; }
    // The window's keys into its section, or (defaultsCopy) into "FunData-0" when the section is "FunData-1".
    void SaveSettings(bool defaultsCopy) override;
    // The symbol box shows the symbol subscribed.
    bool FieldIsApplied(const QString& fieldText) const override;
    void TakeOfferedSymbol(const QString& text) override;
    bool OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void MapCommands();
    void SetTitleFromName();
    void ApplyLook();
    // The right button on the list or its header moves the window; a click opens the window menu.
    bool TranslateRightButton(const MSG& msg);

    CFunDataView* m_view = nullptr; // owned by its window
    CWindowDrag m_drag;
    std::unique_ptr<CSymbolDropHandler> m_drop;
    QString m_root, m_class, m_requested;
    bool m_firstReply = false;
    bool m_redraw = false;
};
