#pragma once
// Progress bars: a position within a range, moved by steps.
#include "platformgui/Wnd.h"

class QProgressBar;

class CProgressCtrl : public CWnd {
public:
    CProgressCtrl() = default;

    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void SetRange32(int nLower, int nUpper);
    void GetRange(int& nLower, int& nUpper) const;
    int SetPos(int nPos); // the previous position
    int GetPos() const;
    int OffsetPos(int nPos);
    int SetStep(int nStep);
    int StepIt(); // the previous position; past the end it starts again at the lower end

    QProgressBar* GetProgressBar() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    void ApplyStyle() override;

private:
    int m_step = 10;
};
