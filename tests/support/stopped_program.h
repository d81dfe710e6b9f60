#pragma once
// A program stopped dead part way through a change of its files (a kill, a
// power cut, a child pulling the plug): the change runs in a child process
// that ends at the N-th call into the file system, on a program folder and
// a records folder of the test's own.

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "core/files/data_files.h"
#include "support/temp_folder.h"

namespace tolvan::testing {

struct RecordsDisk {
    TempFolder program;
    TempFolder records;

    ProgramState freshState() const {
        ProgramState state;
        state.AppPath = program.path();
        state.RecordPath = records.path();
        return state;
    }
};

// Runs `work` on a freshly started program in a child process that is
// stopped dead at the `stopAt`-th call into the file system (0: never);
// true when the work got through whole. A start that fails, or work that
// fails (returns false) without being stopped, is a failure of the test.
inline bool RunAndStopAt(const RecordsDisk& disk, int stopAt, const std::function<bool(ProgramState&)>& work) {
    constexpr int kCompleted = 42;
    const pid_t child = ::fork();
    if (child == 0) {
        ProgramState state = disk.freshState();
        if (!LoadDataFiles(state).ok()) ::_exit(1);
        int calls = 0;
        SetFaultInjector([&](FileOp, const std::string&) {
            if (++calls == stopAt) ::_exit(0);   // stopped dead: nothing after this call happens
            return 0;
        });
        ::_exit(work(state) ? kCompleted : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 1) << "the start or the work failed, stopped at call " << stopAt;
    return WIFEXITED(status) && WEXITSTATUS(status) == kCompleted;
}

}  // namespace tolvan::testing
