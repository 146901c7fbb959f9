// Running one benchmark case in a fresh process: the driver executes itself again for each
// case, and the case's process measures its own time and peak resident memory from
// /proc/self/status, whose high-water mark belongs to the process's own image (getrusage's
// maximum carries over from the process it was forked from).
#pragma once

#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace bv::bench {

// A "Vm...:" line of /proc/self/status, in kB (0 when it is not there).
inline long StatusKb(const char* key) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    const std::size_t n = std::strlen(key);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
            kb = std::atol(line + n + 1);
            break;
        }
    }
    std::fclose(f);
    return kb;
}

struct FreshResult {
    double seconds = 0;      // median of the runs
    long residentKb = 0;     // before the first run
    long peakKb = 0;         // the process's peak during the first run
    bool ok = false;
};

// Hands what the preparation freed back to the system and brings the peak down to what is
// resident now (else a case could grow into freed memory unseen), then runs `work` `runs`
// times; the first run gives the peak.
inline FreshResult MeasureHere(const std::function<bool()>& work, int runs) {
    malloc_trim(0);
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
    FreshResult r;
    r.residentKb = StatusKb("VmRSS");
    std::vector<double> times;
    r.ok = true;
    for (int i = 0; i < runs && r.ok; ++i) {
        const auto start = std::chrono::steady_clock::now();
        r.ok = work();
        times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (i == 0) r.peakKb = StatusKb("VmHWM");
    }
    std::sort(times.begin(), times.end());
    r.seconds = times[times.size() / 2];
    return r;
}

// The case's process writes its result on descriptor 3, which the driver opened for it.
inline void ReportToParent(const FreshResult& r) { (void)!write(3, &r, sizeof r); }

// Executes `program` with `args` and returns what it reported (ok false when it failed).
inline FreshResult RunFresh(const char* program, const std::vector<std::string>& args) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        if (pipeFd[1] != 3) {
            dup2(pipeFd[1], 3);
            close(pipeFd[1]);
        }
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(program, argv.data());
        _exit(127);
    }
    close(pipeFd[1]);
    FreshResult r;
    if (read(pipeFd[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r = FreshResult{};
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) r.ok = false;
    return r;
}

inline std::string TempFileName(const char* stem) {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + stem + "." + std::to_string(getpid()) + ".xml";
}

inline void PrintFreshHeader() {
    std::printf("%-30s %5s %9s %8s %9s %7s %9s %7s\n", "case", "MB", "ms", "MB/s", "peak+ MB", "x doc", "peak MB",
                "x doc");
}

inline void PrintFreshRow(const char* name, int mb, double docMb, const FreshResult& r) {
    if (!r.ok) {
        std::printf("%-30s %5d  failed\n", name, mb);
        return;
    }
    const double growth = (r.peakKb - r.residentKb) / 1024.0, peak = r.peakKb / 1024.0;
    std::printf("%-30s %5d %9.1f %8.1f %9.1f %7.2f %9.1f %7.2f\n", name, mb, r.seconds * 1000, docMb / r.seconds,
                growth, growth / docMb, peak, peak / docMb);
    std::fflush(stdout);
}

}  // namespace bv::bench
