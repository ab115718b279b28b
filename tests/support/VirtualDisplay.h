/*
 * Starts an X server on a free display number and points DISPLAY at it, for this process and the
 * children it spawns later. A DISPLAY that is already set is used as it is; pid then stays -1, so
 * Stop() and the destructor leave that server and the variable alone. When Start() returns false,
 * error holds the reason.
 */
#pragma once
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

extern char** environ;

namespace vornet::testing_support {

// Test and benchmark tooling, never part of the game: an Xvfb of our own when no display is
// set, stopped when it goes.
struct VirtualDisplay {
    pid_t pid = -1;
    std::string error;
    bool Start() {
        if (const char* d = std::getenv("DISPLAY"); d && *d) return true;
        // The process id spreads the first number tried, so test programs running side by side
        // seldom collide: pid 1234 starts at 90 + 34 = 124.
        for (int n = 90 + int(getpid() % 50); n < 200; ++n) {
            // Appended rather than concatenated: GCC 12 warns falsely on ":" + to_string(n).
            const std::string num = std::to_string(n);
            std::string socket = "/tmp/.X11-unix/X", lock = "/tmp/.X", disp = ":";
            socket += num;
            lock += num;
            lock += "-lock";
            disp += num;
            if (std::filesystem::exists(socket) || std::filesystem::exists(lock)) continue;
            const char* argv[] = {"Xvfb",        disp.c_str(), "-screen", "0",
                                  "1280x720x24", "-nolisten",  "tcp",     nullptr};
            if (posix_spawnp(&pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) !=
                0) {
                error = "Xvfb is not installed";
                return false;
            }
            // Waits up to 100 x 50 ms = 5 s for the socket, and sets DISPLAY only once it exists.
            for (int i = 0; i < 100; ++i) {
                if (std::filesystem::exists(socket)) {
                    setenv("DISPLAY", disp.c_str(), 1);
                    return true;
                }
                int status = 0;
                if (waitpid(pid, &status, WNOHANG) == pid) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            }
            Stop();
        }
        error = "no X server could be started";
        return false;
    }
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Reaps the child, so no zombie stays behind.
            waitpid(pid, nullptr, 0);
            pid = -1;
            unsetenv("DISPLAY");
        }
    }
    ~VirtualDisplay() { Stop(); }
};

}  // namespace vornet::testing_support
