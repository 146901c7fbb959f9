// A scratch folder of this test process's own. CTest runs each test case as a process of its
// own and several at once, so a fixed name below the system's temporary folder would be
// written by one case while another reads it.
#pragma once

#include <string>

#include "platform/os/testing/temp_dir.h"

namespace bv::parser::testing {

inline const std::string& ScratchDir() {
    static const os::testing::TempDir dir("bv_xsd_reader_");
    return dir.path();
}

}  // namespace bv::parser::testing
