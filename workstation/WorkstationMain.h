#pragma once
// The workstation program's start, shared by its two builds: orvix (the standard build) and
// orvix-unskinned. The build is set before anything else, so every window is made in it.
int RunWorkstation(int argc, char** argv, bool unskinned);
