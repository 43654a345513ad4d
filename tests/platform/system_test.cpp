/*
 * Checks the list of procedures that run at the end of the program: last added first, each once,
 * and going on when one throws. Halt runs them before it ends the process or calls the handler set
 * in its place.
 */
#include "rtl/system.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {
struct Halted {
    int code;
};
}  // namespace

TEST(ExitProcs, RunMostRecentFirstOnceEvenWhenOneFails) {
    std::string order;
    vey::AddExitProc([&] { order += "1"; });
    vey::AddExitProc([&] { throw std::runtime_error("broken"); });
    vey::AddExitProc([&] { order += "3"; });
    vey::RunExitProcs();
    EXPECT_EQ(order, "31");
    vey::RunExitProcs();
    EXPECT_EQ(order, "31");
}

TEST(ExitProcs, HaltRunsThemBeforeTheEnd) {
    std::string order;
    vey::AddExitProc([&] { order += "a"; });
    // Throwing is how the handler gets out of Halt without ending the test process.
    vey::SetHaltHandler([](int code) { throw Halted{code}; });
    try {
        vey::Halt(7);
        FAIL() << "Halt returned";
    } catch (const Halted& h) {
        EXPECT_EQ(h.code, 7);
    }
    vey::SetHaltHandler(nullptr);
    EXPECT_EQ(order, "a");
}

TEST(ExitProcsDeathTest, HaltEndsTheProcessWithTheCode) {
    // This style starts the test program anew for the child process, where the exit code and the
    // error output are then checked.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            vey::AddExitProc([] { fputs("exit procedure ran", stderr); });
            vey::Halt(3);
        },
        ::testing::ExitedWithCode(3), "exit procedure ran");
}
