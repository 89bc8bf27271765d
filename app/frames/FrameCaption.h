#pragma once
// The caption a frame of the unskinned build draws itself in multi-instance mode, in the instance's
// title colours. The frames know it only by this interface; the unskinned build's program installs
// the maker (unskinned/Caption.h) before its first window, and without one no frame has a caption.
#include <memory>

class CWnd;

class CFrameCaption {
public:
    virtual ~CFrameCaption() = default;
    // Puts the caption on the frame (frameless, the caption taking over its title bar); none: takes it off.
    virtual void Hook(CWnd* frame) = 0;
    virtual bool IsHooked() const = 0;
    // Takes the instance's title colours ("ActiveColor" and "InactiveColor" of the instance's
    // section of $JuxValues.ini, as the settings store read them) again, then repaints.
    virtual void UseInstanceColors() = 0;
    // Drops the drawn images and paints again.
    virtual void Refresh() = 0;
    // The caption's flash: invert flips it between its active and inactive look, off gives it back
    // the window's own state.
    virtual void Flash(bool invert) = 0;
};

using FrameCaptionMaker = std::unique_ptr<CFrameCaption> (*)();
void SetFrameCaptionMaker(FrameCaptionMaker maker);
FrameCaptionMaker GetFrameCaptionMaker();
