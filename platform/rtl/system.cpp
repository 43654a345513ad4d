/*
 * Keeps one process-wide stack of exit procedures and one halt handler. Halt empties the stack
 * first, then calls the handler if one is set, and reaches the real process end only when there is
 * no handler or it returns.
 */
#include "rtl/system.h"

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vey {

namespace {
std::vector<ExitProc>& exitProcs() {
    static std::vector<ExitProc> procs;
    return procs;
}
HaltHandler& haltHandler() {
    static HaltHandler handler;
    return handler;
}
}  // namespace

void AddExitProc(ExitProc proc) { exitProcs().push_back(std::move(proc)); }

void RunExitProcs() {
    auto& procs = exitProcs();
    while (!procs.empty()) {
        // Taken off the list before it runs, so a procedure that installs another, or calls Halt
        // itself, finds the list consistent and is not run twice.
        ExitProc proc = std::move(procs.back());
        procs.pop_back();
        try {
            if (proc) proc();
        } catch (...) {
            // An exit procedure that fails must not keep the others from running.
        }
    }
}

void Halt(int code) {
    RunExitProcs();
    if (auto& handler = haltHandler()) handler(code);
    // _Exit skips atexit handlers and static destructors, so buffered C streams are flushed here
    // first.
    std::fflush(nullptr);
    std::_Exit(code);
}

void SetHaltHandler(HaltHandler handler) { haltHandler() = std::move(handler); }

}  // namespace vey
