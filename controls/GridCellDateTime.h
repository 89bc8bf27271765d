#pragma once
// CGridCellDateTime: a cell that holds a time and shows it as the locale's time or short date;
// a click edits it in place with the picker CInPlaceDateTime (typing opens nothing). The picker
// ends as every grid editor does: GVN_ENDLABELEDIT with its text ("HH:mm:ss") and the key that
// ended it; the cell's time takes the picker's time at every end (Escape puts the old one back
// first).
#include "controls/GridCell.h"
#include "platformgui/DateTimeCtrl.h"

// The picker styles of the cell.
constexpr UINT GRID_DTS_SHORTDATEFORMAT = 0;
constexpr UINT GRID_DTS_UPDOWN = 1;
constexpr UINT GRID_DTS_TIMEFORMAT = 9;

class CInPlaceDateTime : public CDateTimeCtrl {
public:
    // Made over the cell, at its left and top.
    CInPlaceDateTime(CWnd* pParent, const QRect& rect, quint32 style, UINT nID, int nRow, int nCol, COLORREF crFore,
                     COLORREF crBack, qint64* pTime, UINT nFirstChar, const QString& initText);
    // Sends the end notification and closes the picker.
    void FinishEdit();
    UINT GetLastKey() const { return m_nLastChar; }

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void OnKillFocus(CWnd* pNewWnd) override;

private:
    void EndByKey(UINT key);

    qint64* m_pTime;
    int m_nRow;
    int m_nCol;
    UINT m_nLastChar = 0;
    bool m_bExitOnArrows = false;
    bool m_bKeySeen = false;
    QString m_sInitText;
    qint64* m_pRestoreTime;
    bool m_bFinished = false;
};

class CGridCellDateTime : public CGridCell {
    GRID_DECLARE_CELL(CGridCellDateTime)
public:
    CGridCellDateTime();
    explicit CGridCellDateTime(UINT style);
    // Now as the time, the style kept, the text written from the time, one line ending in an ellipsis.
    void Init(UINT style);
    void SetTime(qint64 time);
    qint64 GetTime() const { return m_nTime; }
    UINT GetStyle() const { return m_dwStyle; }
    // The text of a time in a style: the locale's time (style 9) or short date (style 0).
    static QString FormatTime(qint64 time, UINT style, const QString& otherwise);

    bool Edit(CGridCtrl& grid, int row, int col, const QRect& rect, QPoint point, UINT nID, UINT nChar) override;
    void EndEdit() override;
    QSize GetCellExtent(CGridCtrl& grid, int row, int col) const override;
    CWnd* GetEditWnd() const override;
    void OnEndEdit() override;

private:
    qint64 m_nTime;
    UINT m_dwStyle = GRID_DTS_SHORTDATEFORMAT;
    CInPlaceDateTime* m_pEditWnd = nullptr; // while editing
    std::unique_ptr<CInPlaceDateTime> m_picker;
};
GRID_IMPLEMENT_CELL(CGridCellDateTime)
