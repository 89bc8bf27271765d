#pragma once
// The splitter window: panes side by side (one row) or one above another (one column) with bars
// between them that the user drags. Panes are windows created with the splitter as parent, in
// pane order; sizes are pixels along the splitter's direction.
#include <QList>

#include "platformgui/Wnd.h"

class QSplitter;

class CSplitterWnd : public CWnd {
public:
    CSplitterWnd() = default;

    // rows × cols with one of them 1.
    bool CreateStatic(CWnd* pParent, int nRows, int nCols, quint32 dwStyle = WS_CHILD | WS_VISIBLE,
                      int nID = IDW_PANE_SPLITTER);
    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_cols; }
    // The window of pane (row, col); null when the pane has none yet.
    CWnd* GetPane(int row, int col) const;
    // Sets a pane's size (ideal) and the size below which it hides (min); RecalcLayout applies it.
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;
    void RecalcLayout();

    static constexpr int IDW_PANE_SPLITTER = 0xE900;

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    QSplitter* Splitter() const;
    int Count() const { return m_rows * m_cols; }
    void SetInfo(int index, int ideal, int min);
    void GetInfo(int index, int& cur, int& min) const;
    int m_rows = 1;
    int m_cols = 1;
    QList<int> m_ideal;
    QList<int> m_min;
};
