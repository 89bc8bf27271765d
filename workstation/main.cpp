// orvix: the workstation program in its standard build.
#include "workstation/WorkstationMain.h"

int main(int argc, char** argv)
{
    return RunWorkstation(argc, argv, false);
}
