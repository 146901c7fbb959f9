// The enumerations of the helper library's file classes (Automation values).
#pragma once

#include <cstdint>

namespace BvXmlComHelp5 {

// How OpenFile creates or opens the file.
enum FileOpenFlags : int32_t {
    FOF_CREATE_NEW = 1,         // fails if the file exists
    FOF_CREATE_ALWAYS = 2,      // creates or truncates
    FOF_OPEN_EXISTING = 3,      // fails if it does not exist
    FOF_OPEN_ALWAYS = 4,        // opens or creates, keeping the content
    FOF_TRUNCATE_EXISTING = 5,  // fails if it does not exist, else truncates
};

enum FileStatus : int32_t {
    FS_OPEN = 1,
    FS_CLOSED = 2,
};

}  // namespace BvXmlComHelp5
