#pragma once
// CPaneForm: a form of a template made as a pane of a window (a child of a splitter or of the
// frame's client), with the template's grid control placed to fill it.
#include <QPoint>

#include "platformgui/View.h"

class CGridCtrl;

class CPaneForm : public CFormView {
public:
    // The grid is the template's control gridId.
    CPaneForm(UINT nIDTemplate, int gridId) : CFormView(nIDTemplate), m_gridId(gridId) {}
    bool CreatePane(CWnd* parent, int nID);
    // Escape while Link Windows mode is on goes on to the window, which ends the mode.
    bool PreTranslateMessage(MSG* pMsg) override;

protected:
    // The grid keeps its place in the form and fills the pane to 4 pixels short of the right
    // edge and to the bottom.
    void PlaceGrid(CGridCtrl& grid, int cx, int cy);
    int m_gridId;
    QPoint m_gridPlace;
};
