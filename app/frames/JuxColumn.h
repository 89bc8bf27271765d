#pragma once
// CJuxColumn: one column of a list window, which column (the kind's own number) and
// how wide it is shown. A list window keeps its visible columns as an array of
// descriptors in display order; the settings store writes them into the window's
// section as an id list and a width list (CSettingsStore::WriteColumnOrder and
// WriteColumnWidths).
#include <QList>

class CJuxColumn {
public:
    CJuxColumn() = default;
    CJuxColumn(int id, int width) : m_nId(id), m_nWidth(width) {}
    CJuxColumn(const CJuxColumn&) = default;
    CJuxColumn& operator=(const CJuxColumn&) = default;
    virtual ~CJuxColumn() = default;

    void Reset()
    {
        m_nId = -1;
        m_nWidth = -1;
    }
    void Set(int id, int width)
    {
        m_nId = id;
        m_nWidth = width;
    }
    bool IsEmpty() const { return m_nId == -1; }
    bool operator==(const CJuxColumn& other) const { return m_nId == other.m_nId && m_nWidth == other.m_nWidth; }

    int m_nId = -1;    // the kind's column number; -1: no column
    int m_nWidth = -1; // pixels; -1: the kind's default width
};

// The columns of a list window in display order.
using CJuxColumnArray = QList<CJuxColumn>;
