#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

// Runs `body` in a forked child and answers what it reported: empty when every check in it
// held, else the failed checks, one a line. With `asUser`, a child started by root first drops
// to the unprivileged user "nobody", so that file permissions apply to it (root ignores them);
// it answers "skip" when that is not possible.
inline std::string InChild(const std::function<std::string()>& body, bool asUser = false) {
    int fds[2];
    if (pipe(fds) != 0) return "pipe failed";
    const pid_t pid = fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        close(fds[0]);
        std::string report;
        if (asUser && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            report = "skip";
        else
            report = body();
        if (!report.empty() && write(fds[1], report.data(), report.size()) < 0) _exit(3);
        _exit(0);
    }
    close(fds[1]);
    std::string report;
    char buf[512];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
        report.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        report += "the child ended abnormally (status " + std::to_string(status) + ")";
    return report;
}

// Collects failed checks inside a child.
struct ChildChecks {
    std::string report;
    void operator()(bool ok, const std::string& what) {
        if (!ok) report += what + "\n";
    }
};
