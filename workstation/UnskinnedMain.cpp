// orvix-unskinned: the workstation program in its unskinned build.
#include "workstation/WorkstationMain.h"

int main(int argc, char** argv)
{
    return RunWorkstation(argc, argv, true);
}
