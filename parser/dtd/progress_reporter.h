// What the grammar tells about its progress; the DTD reader component implements it.
#pragma once

namespace bv::dtd {

class IProgressReporter {
public:
    virtual ~IProgressReporter() = default;
    // `value`: relative to the current stage of the caller.
    virtual void Report(int value) = 0;
};

}  // namespace bv::dtd
