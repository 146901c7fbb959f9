// The code generation page's log: the code editor, read-only. Only these two members of
// the editor are used.
#pragma once

#include <string>

namespace bv::wizard::generation {

class LogPane {
public:
    virtual ~LogPane() = default;
    // Clears the text; read-only when asked.
    virtual void New(bool readOnly) = 0;
    virtual void Append(const std::string& text) = 0;
};

}  // namespace bv::wizard::generation
