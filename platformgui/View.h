#pragma once
// Views: the client of a frame, painted by OnDraw; a form view is a view made of a dialog
// template's controls, with the dialog's keyboard navigation.
#include <functional>

#include "platform/ResTemplates.h"
#include "platformgui/FrameWnd.h"

class CDialogUnits;
class QPainter;

class CView : public CWnd {
public:
    CView(); // deletes itself after its destruction

    // Creates the view as the frame's client and active view.
    virtual bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST);
    virtual void OnInitialUpdate();
    virtual void OnDraw(QPainter* pDC);

protected:
    bool OnPaintEvent(QPaintEvent* e) override;
};

class CFormView : public CView {
public:
    explicit CFormView(UINT nIDTemplate);

    bool Create(CFrameWnd* pFrame, int nID = IDW_PANE_FIRST) override;
    // Creates the form as a child of parent with the id nID (a splitter's pane): the template's font
    // and controls. Before the controls are made, readTemplate (when given) reads the template.
    bool CreateInPane(CWnd* parent, int nID,
                      const std::function<void(const CDialogTemplate&, const CDialogUnits&)>& readTemplate = {});
    // The form's size from its template, in pixels (empty before creation).
    QSize GetFormSize() const { return m_formSize; }
    bool PreTranslateMessage(MSG* pMsg) override;
    UINT GetTemplateId() const { return m_nIDTemplate; }

private:
    UINT m_nIDTemplate;
    QSize m_formSize;
};
