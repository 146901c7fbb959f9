/*
 * Splits, joins and resolves paths as plain text. The name functions build on one another, so a
 * trailing "/" is ignored in the same way by each, and the absolute form is built by joining to a
 * base and then reducing the components.
 */
#include "platform/fso/paths.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/fso/fso_error.h"

namespace bv::fso {
namespace {

// Stops at one character, so "/" and "///" both come out as "/".
std::string_view StripTrailingSlashes(std::string_view p) {
    while (p.size() > 1 && p.back() == '/') p.remove_suffix(1);
    return p;
}

}  // namespace

std::string BuildPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return std::string(name);
    if (name.empty()) return std::string(folder);
    std::string out(folder);
    if (out.back() == '/' && name.front() == '/') name.remove_prefix(1);
    else if (out.back() != '/' && name.front() != '/') out += '/';
    out += name;
    return out;
}

std::string ParentFolderName(std::string_view path) {
    path = StripTrailingSlashes(path);
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos || path == "/") return {};
    if (slash == 0) return "/";
    // Strips again because of doubled slashes: "/a//b" is cut to "/a/" and then to "/a".
    return std::string(StripTrailingSlashes(path.substr(0, slash)));
}

std::string FileName(std::string_view path) {
    path = StripTrailingSlashes(path);
    if (path == "/") return {};
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string BaseName(std::string_view path) {
    std::string name = FileName(path);
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string ExtensionName(std::string_view path) {
    std::string name = FileName(path);
    auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

std::string CurrentFolder() {
    std::vector<char> buf(4096);
    // ERANGE means the buffer is too small, so it doubles from 4096 until the path fits.
    while (!getcwd(buf.data(), buf.size())) {
        if (errno != ERANGE) ThrowFileError(errno, ".");
        buf.resize(buf.size() * 2);
    }
    return buf.data();
}

std::string AbsolutePath(std::string_view path, std::string_view base) {
    std::string full;
    if (!path.empty() && path.front() == '/') full = std::string(path);
    else full = BuildPath(base.empty() ? std::string_view(CurrentFolder()) : base, path);
    // The parts are views into `full`, which must stay unchanged until the result is built.
    std::vector<std::string_view> parts;
    std::string_view rest = full;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // At the root ".." has nothing to remove and is dropped, so "../../.." against "/a"
            // gives "/".
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (auto p : parts) {
        out += '/';
        out += p;
    }
    return out.empty() ? "/" : out;
}

}  // namespace bv::fso
