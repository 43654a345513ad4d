// Exit procedures and the immediate end of the program.
//
// Exit procedures run once, the most recently installed first, at every end
// of the program: the end of the message loop, Halt from any handler, and the
// handler of unhandled exceptions.
#pragma once

#include <functional>

namespace vey {

using ExitProc = std::function<void()>;

// Installs an exit procedure. It runs at program end, before those installed
// earlier.
void AddExitProc(ExitProc proc);

// Runs every installed exit procedure, most recent first, and removes them;
// running it again does nothing more. An exception from one procedure does
// not stop the others.
void RunExitProcs();

// Ends the program at once with the exit code: the exit procedures run, then
// the process ends without tearing down live windows.
[[noreturn]] void Halt(int code);

// Test seam: when set, Halt runs the exit procedures and then calls this
// handler instead of ending the process. The handler must not return (it
// throws); if it does, the process ends as usual.
using HaltHandler = std::function<void(int)>;
void SetHaltHandler(HaltHandler handler);

}  // namespace vey
