// --help and --version on a full disk (/dev/full): the dialogue's message for output that cannot be
// written, and status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "console/unique_fd.hpp"
#include "tests/e2e/pty_session.hpp"

namespace e2e {
namespace {

// The program's command line as the sessions start it: the environment may
// name another build of it (E2E_KAVREL, E2E_DETERM) and a launcher such as
// qemu-user before it (E2E_LAUNCHER).
std::vector<std::string> commandOf(Program program, const std::string& option) {
    std::vector<std::string> words;
    if (const char* launcher = std::getenv("E2E_LAUNCHER"); launcher != nullptr) {
        std::istringstream in{launcher};
        for (std::string word; in >> word;) words.push_back(word);
    }
    const bool kavrel = program == Program::kavrel;
    const char* built = std::getenv(kavrel ? "E2E_KAVREL" : "E2E_DETERM");
    words.emplace_back(built != nullptr && *built != '\0' ? built
                       : kavrel                           ? KAVREL_PATH
                                                          : DETERM_PATH);
    words.push_back(option);
    return words;
}

struct Ended {
    int status = -1;  // the wait status
    std::string errors;
};

// Runs a command with standard output on /dev/full, standard input on
// /dev/null and standard error into a pipe, to its end.
Ended runIntoFullDisk(const std::vector<std::string>& words) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {};
    const UniqueFd reader{ends[0]};
    UniqueFd writer{ends[1]};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, writer.get(), 2);
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    writer.reset();
    Ended run;
    if (failed != 0) return run;
    char chunk[256];
    for (ssize_t got; (got = ::read(reader.get(), chunk, sizeof chunk)) > 0;)
        run.errors.append(chunk, static_cast<std::size_t>(got));
    ::waitpid(pid, &run.status, 0);
    return run;
}

class FullDisk : public testing::TestWithParam<Program> {};

TEST_P(FullDisk, HelpAndVersionSaySoAndExitWithStatus1) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    const std::string name{nameOf(GetParam())};
    for (const char* option : {"--help", "-h", "--version", "-V"}) {
        const Ended run = runIntoFullDisk(commandOf(GetParam(), option));
        EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1)
            << option << ": wait status " << run.status;
        EXPECT_EQ(run.errors, name + ": cannot write output: No space left on device\n") << option;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, FullDisk, testing::Values(Program::kavrel, Program::determ),
                         [](const auto& info) { return std::string{nameOf(info.param)}; });

}  // namespace
}  // namespace e2e
