#pragma once
// CScannerView: the scanner window's list of hits, newest first, one row per condition, coloured
// by condition. It holds the rows (CScannerHits) and the window's display settings; the frame's
// quarter-second tick rebinds the shown rows when hits have arrived.
#include <QFont>
#include <QString>
#include <array>
#include <vector>

#include "platform/ColorRef.h"
#include "platformgui/HeaderCtrl.h"
#include "platformgui/ListCtrl.h"
#include "windows/news/ScannerRow.h"

// The headings: a row 1.44 times as tall as a row of the list.
class CScannerHeader : public CHeaderCtrl {
public:
    explicit CScannerHeader(const CListCtrl& list) : m_list(list) {}
    int GetLayoutHeight() const override { return m_list.GetRowHeight() * 144 / 100; }

private:
    const CListCtrl& m_list;
};

class CScannerView : public CListCtrl {
public:
    // Colours: background, text, grid lines, then one per condition code 1 to 5.
    enum Colours { Back, Text, GridLine, FirstCondition };
    static constexpr int ColumnCount = 4;

    CScannerView();
    bool Create(CWnd* parent, UINT id);

    CScannerHits& Hits() { return m_hits; }
    const CScannerHits& Hits() const { return m_hits; }
    // Rebinds the rows and repaints the list.
    void RefreshDisplay();
    // The shown row at a list row; null when none.
    const CScannerRow* RowAt(int item) const;

    void LoadSettings(const QString& section, const QString& file, bool perInstance);
    void SaveSettings(const QString& section, const QString& file, bool perInstance);
    // The columns in m_order at m_widths.
    void BuildColumns();
    void ApplyColours();
    // The list's scroll bars shown while m_showScroll is on.
    void ApplyScrollBars();
    // The list's font (the program's while m_hasFont is off), its header's in bold.
    void ApplyFont();
    // The heading of a column by its id.
    static QString ColumnHeading(int column);
    // The column ids as shown, left to right.
    std::vector<int> ShownOrder() const;
    // The lines of Copy All: the shown columns' texts by tabs, one line a row.
    QString BuildCopyText() const;

    bool m_showHeader = true;
    bool m_showScroll = false;
    bool m_colorText = false;
    bool m_gridLines = true;
    int m_doubleClkAct = 0;
    std::array<COLORREF, 8> m_colours{};
    std::array<int, ColumnCount> m_widths{70, 60, 60, 90}; // by column id
    std::array<int, ColumnCount> m_order{0, 1, 2, 3};      // the column ids as shown, left to right
    bool m_hasFont = false;
    QFont m_font;

protected:
    void GetDispInfo(NMLVDISPINFO& info) override;
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& cd) override;

private:
    CScannerHeader m_header{*this};
    CScannerHits m_hits;
};
