#pragma once
// One line of a Level II grid: the book line that the display pass dealt to it, or none. The
// grid line does not own the book line.
class CBidAskRow;

class CL2Row {
public:
    CL2Row() = default;
    virtual ~CL2Row() = default;

    CBidAskRow* m_pBidAskRow = nullptr;
};
