#include "codegen/template/template_reader.h"

#include <cerrno>
#include <cstring>

#include "helpers/xfile.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/os/read_file.h"

namespace bv::tmpl {

namespace {

constexpr const char* kSource = "BVTemplateLib5";

[[noreturn]] void ThrowFileError(int err) {
    switch (err) {
    case ENOENT: throw bv::com::ComError(bv::com::vb::FileNotFound, kSource, "File not found");
    case EACCES:
    case EPERM: throw bv::com::ComError(bv::com::vb::PermissionDenied, kSource, "Permission denied");
    case ENOTDIR: throw bv::com::ComError(bv::com::vb::PathNotFound, kSource, "Path not found");
    default: throw bv::com::ComError(75, kSource, std::string("Path/File access error (") + std::strerror(err) + ")");
    }
}

std::string ReadWholeFile(const std::string& path) {
    std::string text;
    if (const int err = bv::os::ReadWholeFile(path, text)) ThrowFileError(err);
    return text;
}

}  // namespace

std::vector<std::string> SplitTemplateLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        size_t end = lf;
        if (end > start && text[end - 1] == '\r') --end;
        lines.emplace_back(text.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::vector<std::string> ReadTemplateLines(const std::string& path, bool scrambled) {
    if (scrambled) {
        std::vector<std::string> lines;
        const auto read = bv::com::MakePtr<bv::helpers::XFile>()->Read(path);
        if (!read) return lines;
        const auto walk = read->NewEnum();
        for (bv::com::Variant line; walk->Next(line);) lines.push_back(bv::com::CStr(line));
        return lines;
    }
    return SplitTemplateLines(ReadWholeFile(path));
}

}  // namespace bv::tmpl
