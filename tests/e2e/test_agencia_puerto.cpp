// The agency test server on a port another server listens on fails at once and says so,
// instead of starting beside it and taking part of its requests.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "AgenciaPrueba.h"
#include "Soporte.h"

using namespace vintara;

// Starts the agency server through the test helper, then launches a second one by hand on the same
// port. The second must exit by itself with status 1 and a message on its error output, which goes
// to a file so that it can be read afterwards.
TEST(AgenciaPuerto, UnPortOcupatEsRebutja) {
    test::AgenciaPrueba primera;
    test::CarpetaTemporal dir;
    const std::string err = (dir / "err").string();
    std::vector<std::string> argv{(test::BinDir() / "tools" / "agency" / "vintara-agency").string(),
                                  "--host", "127.0.0.1", "--port",
                                  std::to_string(primera.Puerto())};
    // These pointers refer to the strings in argv, so argv must not change until the process has
    // been spawned.
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    posix_spawn_file_actions_t acc;
    posix_spawn_file_actions_init(&acc);
    posix_spawn_file_actions_addopen(&acc, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acc, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, args[0], &acc, nullptr, args.data(), nullptr), 0);
    posix_spawn_file_actions_destroy(&acc);
    int estado = 0;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // waitpid with WNOHANG returns 0 while the child runs, so the loop ends when it exits. The
    // 20-second limit keeps a server that did start from blocking the test.
    while (::waitpid(pid, &estado, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > limite) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &estado, 0);
            FAIL() << "a second server started on a taken port";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The exit status only has meaning if the process ended normally and not by a signal.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1);
    EXPECT_NE(test::LeerTodo(err).find("el port ja és en ús"), std::string::npos);
}
