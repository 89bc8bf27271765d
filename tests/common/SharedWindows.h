#pragma once
// The open windows of one kind among the global's frames, in the order they were made.
#include "app/frames/BaseFrame.h"
#include "core/global/Global.h"

// The first open window of the kind, or nullptr.
template <class Frame> Frame* FirstWindowOf()
{
    for (CBaseFrame* f : Global().m_allFrames)
        if (auto* w = dynamic_cast<Frame*>(f)) return w;
    return nullptr;
}

// The last (newest) open window of the kind, or nullptr.
template <class Frame> Frame* LastWindowOf()
{
    for (auto it = Global().m_allFrames.rbegin(); it != Global().m_allFrames.rend(); ++it)
        if (auto* w = dynamic_cast<Frame*>(*it)) return w;
    return nullptr;
}

// The last open window of the window type, as a Frame (nullptr when none, or when it is no Frame).
template <class Frame = CBaseFrame> Frame* LastWindowOfType(int type)
{
    for (auto it = Global().m_allFrames.rbegin(); it != Global().m_allFrames.rend(); ++it)
        if ((*it)->m_nWindowType == type) return dynamic_cast<Frame*>(*it);
    return nullptr;
}
