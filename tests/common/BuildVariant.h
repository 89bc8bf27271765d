#pragma once
// Runs a test in one build of the workstation (standard or unskinned) and puts the build
// back when it ends, so a test program can check both forms.
#include "platform/Appearance.h"

class ScopedBuild {
public:
    explicit ScopedBuild(bool unskinned) : m_was(IsUnskinnedBuild()), m_colours(UsesSystemColors())
    {
        SetUnskinnedBuild(unskinned);
    }
    ~ScopedBuild()
    {
        SetUnskinnedBuild(m_was);
        UseSystemColors(m_colours);
    }
    ScopedBuild(const ScopedBuild&) = delete;
    ScopedBuild& operator=(const ScopedBuild&) = delete;

private:
    bool m_was;
    bool m_colours;
};
