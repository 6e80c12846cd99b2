#pragma once
// Gives a test or benchmark an X display: keeps $DISPLAY when it is set, otherwise starts a
// private Xvfb (local socket only) and stops it again on destruction. Header-only so that the
// benchmarks, which do not link the test support library, can use it too.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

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
        for (int n = 90; n < 130; ++n) {
            char lock[64], display[16];
            std::snprintf(lock, sizeof lock, "/tmp/.X%d-lock", n);
            std::snprintf(display, sizeof display, ":%d", n);
            struct stat st;
            if (stat(lock, &st) == 0) continue;
            // A socket without a lock is left over from a killed server; it would fool the
            // readiness check below.
            char socket[64];
            std::snprintf(socket, sizeof socket, "/tmp/.X11-unix/X%d", n);
            unlink(socket);
            if (Start(exe, n, display)) {
                setenv("DISPLAY", display, 1);
                return true;
            }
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
    bool Start(const char* exe, int n, const char* display) {
        const char* argv[] = {exe, display, "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
        // fork + exec rather than posix_spawn so the server can be tied to our life: if the
        // test process dies without running destructors, the kernel still stops the server.
        pid_t parent = getpid();
        pid_t pid = fork();
        if (pid < 0) return false;
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) _exit(1);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) {
                dup2(devnull, 1);
                dup2(devnull, 2);
            }
            execv(exe, const_cast<char* const*>(argv));
            _exit(127);
        }
        char socket[64];
        std::snprintf(socket, sizeof socket, "/tmp/.X11-unix/X%d", n);
        // The server is ready once its socket exists; give up after ten seconds.
        for (int i = 0; i < 500; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) return false;  // exited: display taken
            struct stat st;
            if (stat(socket, &st) == 0) {
                pid_ = pid;
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return false;
    }

    pid_t pid_ = -1;
};

}  // namespace sr::test
