// Finding programs on PATH and starting them: an argument vector, no shell, never waited
// on. The post-generation steps see only these two; tests give fakes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace bv::wizard::generation {

class ProgramFinder {
public:
    virtual ~ProgramFinder() = default;
    // The full path of an executable `program` on the search path; none when absent.
    virtual std::optional<std::string> Find(const std::string& program) const = 0;
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts argv[0] with the other entries as its arguments and returns at once.
    virtual void Start(const std::vector<std::string>& argv) = 0;
};

// Looks through the folders of a PATH value (the process's when none is given).
class PathProgramFinder : public ProgramFinder {
public:
    PathProgramFinder();
    explicit PathProgramFinder(std::string searchPath) : path_(std::move(searchPath)) {}
    std::optional<std::string> Find(const std::string& program) const override;

private:
    std::string path_;
};

// Starts a detached child; a thread of its own reaps it when it ends, so no zombie stays.
class DetachedProgramStarter : public ProgramStarter {
public:
    void Start(const std::vector<std::string>& argv) override;
};

}  // namespace bv::wizard::generation
