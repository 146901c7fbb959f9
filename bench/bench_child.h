// Running one benchmark case in a child process of its own, so that its peak resident memory
// is its own and not the driver's preparation (Linux: getrusage and /proc/self/clear_refs).
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bv::bench {

inline long PeakKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Brings the peak resident size down to the current one.
inline void ResetPeak() {
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

struct ChildResult {
    double seconds = 0;  // median of the runs
    long peakGrowthKb = 0;
    bool ok = false;
};

// Runs `work` `runs` times in a child; the child's first run gives the peak growth.
inline ChildResult RunInChild(const std::function<bool()>& work, int runs) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        ResetPeak();
        const long before = PeakKb();
        std::vector<double> times;
        bool ok = true;
        long growth = 0;
        for (int i = 0; i < runs && ok; ++i) {
            const auto start = std::chrono::steady_clock::now();
            ok = work();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (i == 0) growth = PeakKb() - before;
        }
        std::sort(times.begin(), times.end());
        ChildResult r;
        r.seconds = times[times.size() / 2];
        r.peakGrowthKb = growth;
        r.ok = ok;
        (void)!write(pipeFd[1], &r, sizeof r);
        _exit(0);
    }
    close(pipeFd[1]);
    ChildResult r;
    if (read(pipeFd[0], &r, sizeof r) != static_cast<ssize_t>(sizeof r)) r.ok = false;
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return r;
}

// One row of an end-to-end table: a case of the same document in every row.
struct Case {
    const char* name;
    std::function<bool()> work;
};

inline void PrintCaseHeader() {
    std::printf("%-34s %6s %10s %10s %12s %8s\n", "case", "MB", "ms", "MB/s", "peak+ MB", "x doc");
}

// Runs each case in a child of its own and prints its row: time, throughput over the
// document's `docMb` and peak growth, also as a multiple of the document.
inline void RunCaseRows(const std::vector<Case>& cases, int mb, double docMb, int runs) {
    for (const Case& c : cases) {
        const ChildResult r = RunInChild(c.work, runs);
        if (!r.ok) {
            std::printf("%-34s %6d  failed\n", c.name, mb);
            continue;
        }
        std::printf("%-34s %6d %10.1f %10.1f %12.1f %8.2f\n", c.name, mb, r.seconds * 1000, docMb / r.seconds,
                    r.peakGrowthKb / 1024.0, r.peakGrowthKb / 1024.0 / docMb);
        std::fflush(stdout);
    }
}

}  // namespace bv::bench
