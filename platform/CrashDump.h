#pragma once
// Crash dumps of the main program: a handler of the fatal signals (SIGSEGV,
// SIGBUS, SIGILL, SIGFPE, SIGABRT) that writes a text report (signal, exception
// code, fault address, backtrace) to "./<program>_<YYYYMMDD>_<HHMMSS>_<code>_<n>.dmp"
// in the working directory, at most three per run, and then lets the signal take
// its course: a handler installed before it is called next, otherwise the
// default action ends the process.
//
// <program> is the executable's name up to its first '.', <code> the exception
// code of the desktop platform that the signal stands for, in upper-case
// hexadecimal (C0000005 for an access violation, C0000094 for an integer divide
// by zero, ...), <n> the number of the dump in the run (1 to 3).
#include <QtGlobal>

// Installs the handler for the process (once; later calls do nothing). The
// handler runs on an alternate stack of the calling thread, so that a stack
// overflow of that thread is reported too.
bool InstallCrashDumpHandler();
// Dumps counted so far in the run (including those whose file could not be created).
int CrashDumpCount();
// The exception code that a signal with that si_code stands for.
quint32 CrashCodeOfSignal(int signal, int code);
