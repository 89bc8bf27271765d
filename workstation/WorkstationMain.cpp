// The workstation program's start.
#include <QApplication>
#include <cstdio>

#include "app/shell/BaseApp.h"
#include "controls/SharedDialogsSetup.h"
#include "platform/Appearance.h"
#include "platform/CrashDump.h"
#include "platformgui/SystemColors.h"
#include "unskinned/Caption.h"
#include "workstation/Registrations.h"
#include "workstation/WorkstationMain.h"

int RunWorkstation(int argc, char** argv, bool unskinned)
{
    SetUnskinnedBuild(unskinned);
    // The unskinned build's frames draw their own captions in multi-instance mode.
    if (unskinned) SetFrameCaptionMaker(&MakeSingleLineCaption);
    InstallCrashDumpHandler();
    // Without a display the program runs headless.
    const bool headless = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
                          qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (headless) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (headless)
        std::fprintf(stderr, "%s: no display, running on the offscreen platform\n",
                     unskinned ? "orvix-unskinned" : "orvix");
    QApplication::setQuitOnLastWindowClosed(false);
    InstallApplicationLook();

    CBaseApp theApp;
    InstallSharedDialogs();
    RegisterWindowFamilies(theApp);
    RegisterAutomationServer(theApp);
    QStringList args = QApplication::arguments();
    if (!args.isEmpty()) args.removeFirst();
    if (!theApp.InitInstance(args)) {
        theApp.ExitInstance();
        return 0;
    }
    return theApp.Run();
}
