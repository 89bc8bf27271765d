#pragma once
// CTickSizeDlg ("Tick Sizes"): the tick-size schedule, read-only: per market, each price band's
// upper limit and its increment, markets in order and each market's bands by limit.
#include <QRgb>
#include <QString>
#include <vector>

#include "platformgui/Dialog.h"

class CListCtrl;
struct CTickSizeRow;

class CTickSizeDlg : public CDialog {
public:
    explicit CTickSizeDlg(CWnd* parent = nullptr);
    ~CTickSizeDlg() override;

    // By market (exact), then the smaller limit first, an unlimited row last; equal limits
    // compare as greater.
    static int CompareRows(const CTickSizeRow& a, const CTickSizeRow& b);
    // The back of a "JP" row: dark in the standard build, light grey in the unskinned.
    static QRgb JapanRowBack();
    // The rows of the cache's schedule, sorted.
    static std::vector<CTickSizeRow> ScheduleRows();
    // The texts of a row's three columns.
    static QString CellText(const CTickSizeRow& row, int column);
    void FillList();
    CListCtrl* List() const;

protected:
    bool OnInitDialog() override;

private:
    std::vector<CTickSizeRow> m_rows;
};
