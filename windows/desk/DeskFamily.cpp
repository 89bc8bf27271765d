/*
 * Registers the desk window's factory and gives the stage drag code a way to take staged rows out
 * of a desk.
 */
#include "windows/desk/DeskFamily.h"

#include "app/frames/WindowManager.h"
#include "app/shell/BaseApp.h"
#include "controls/StageDrag.h"
#include "windows/desk/DeskFrame.h"
#include "windows/desk/DeskStageView.h"

void RegisterDeskFamily(CBaseApp& app)
{
    app.RegisterWindowKind(CDeskFrame::WindowType, [] { return new CDeskFrame; });
    StageDrag::SetDeskRemover([](const std::vector<int>& stageIds) {
        const CWindowManager* manager = CWindowManager::Get();
        if (!manager) return;
        // Only the first desk frame that has a staging view gets the ids.
        for (CBaseFrame* frame : manager->Frames())
            if (auto* desk = dynamic_cast<CDeskFrame*>(frame); desk && desk->StageView()) {
                desk->StageView()->RemoveStaged(stageIds);
                return;
            }
    });
}
