#pragma once
// Gives a test or benchmark an X display: keeps $DISPLAY when it is set, otherwise starts a
// private Xvfb (local socket only) and stops it again on destruction. Header-only so that the
// benchmarks, which do not link the test support library, can use it too.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace sr::test {

class XvfbServer {
  public:
    XvfbServer() = default;
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    ~XvfbServer() { Stop(); }

    // True when DISPLAY names a server to use; otherwise `reason` says why not.
    bool Ensure(std::string* reason = nullptr) {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
        const char* candidates[] = {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"};
        const char* exe = nullptr;
        for (const char* c : candidates)
            if (access(c, X_OK) == 0) exe = c;
        if (!exe) {
            if (reason) *reason = "no DISPLAY and Xvfb is not installed (package xvfb)";
            return false;
        }
        char display[32];
        if (Start(exe, display, sizeof display)) {
            setenv("DISPLAY", display, 1);
            return true;
        }
        if (reason) *reason = "no DISPLAY and Xvfb could not be started";
        return false;
    }

    bool started() const { return pid_ > 0; }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        unsetenv("DISPLAY");
    }

  private:
    // The server picks a free display itself and writes its number to a pipe once it accepts
    // connections (-displayfd), so parallel test processes never race for a number.
    bool Start(const char* exe, char* display, size_t displaySize) {
        int fds[2];
        if (pipe(fds) != 0) return false;
        char fdText[16];
        std::snprintf(fdText, sizeof fdText, "%d", fds[1]);
        const char* argv[] = {exe,           "-displayfd", fdText, "-screen", "0",
                              "1280x720x24", "-nolisten",  "tcp",  nullptr};
        // fork + exec rather than posix_spawn so the server can be tied to our life: if the
        // test process dies without running destructors, the kernel still stops the server.
        pid_t parent = getpid();
        pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execv(exe, const_cast<char* const*>(argv));
            _exit(127);
        }
        close(fds[1]);
        char number[16] = {};
        size_t got = 0;
        // Ten seconds for the server to come up; EOF means it exited.
        while (got < sizeof number - 1) {
            pollfd p{fds[0], POLLIN, 0};
            if (poll(&p, 1, 10000) <= 0) break;
            ssize_t n = read(fds[0], number + got, sizeof number - 1 - got);
            if (n <= 0) break;
            got += static_cast<size_t>(n);
            if (std::memchr(number, '\n', got)) break;
        }
        close(fds[0]);
        int displayNumber = -1;
        if (got == 0 || std::sscanf(number, "%d", &displayNumber) != 1 || displayNumber < 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            return false;
        }
        std::snprintf(display, displaySize, ":%d", displayNumber);
        pid_ = pid;
        return true;
    }

    pid_t pid_ = -1;
};

}  // namespace sr::test
