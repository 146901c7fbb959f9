#include "platform/registry/registry_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <system_error>

#include "platform/os/temp_files.h"
#include "platform/text/case_fold.h"

namespace bv::registry {
namespace {

struct Key {
    std::string name;
    std::vector<std::pair<std::string, Value>> values;  // in creation order
    std::vector<std::unique_ptr<Key>> subkeys;          // sorted without case

    Key* Sub(std::string_view n) const {
        auto it = std::lower_bound(subkeys.begin(), subkeys.end(), n,
                                   [](const std::unique_ptr<Key>& k, std::string_view x) { return text::CompareNoCase(k->name, x) < 0; });
        return it != subkeys.end() && text::EqualsNoCase((*it)->name, n) ? it->get() : nullptr;
    }
    Key* AddSub(std::string_view n) {
        auto it = std::lower_bound(subkeys.begin(), subkeys.end(), n,
                                   [](const std::unique_ptr<Key>& k, std::string_view x) { return text::CompareNoCase(k->name, x) < 0; });
        auto k = std::make_unique<Key>();
        k->name = std::string(n);
        return subkeys.insert(it, std::move(k))->get();
    }
    std::pair<std::string, Value>* FindValue(std::string_view n) {
        for (auto& v : values)
            if (text::EqualsNoCase(v.first, n)) return &v;
        return nullptr;
    }
};

std::mutex g_mutex;

// The limits of key paths, as other registries have them.
constexpr size_t kMaxNameLength = 255;
constexpr size_t kMaxDepth = 512;
constexpr size_t kMaxPathLength = 32767;

std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        auto bs = path.find('\\');
        std::string_view part = path.substr(0, bs);
        if (!part.empty()) parts.push_back(part);
        path = bs == std::string_view::npos ? std::string_view() : path.substr(bs + 1);
    }
    return parts;
}

Key* Walk(Key& root, std::string_view path) {
    Key* k = &root;
    for (auto part : SplitPath(path)) {
        k = k->Sub(part);
        if (!k) return nullptr;
    }
    return k;
}

// ---- the text form ----

void AppendEscaped(std::string& out, std::string_view s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\0': out += "\\0"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

uint32_t Dword(const std::string& d, bool bigEndian) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4 && i < d.size(); ++i) {
        uint32_t b = static_cast<unsigned char>(d[i]);
        v |= bigEndian ? b << (8 * (3 - i)) : b << (8 * i);
    }
    return v;
}

// The texts of REG_MULTI_SZ data: each ends with a NUL and one more NUL ends the list, so
// an empty text inside ("a", "", "b") is an item like any other.
std::vector<std::string> SplitMulti(const std::string& d) {
    std::string_view rest(d);
    if (!rest.empty() && rest.back() == '\0') rest.remove_suffix(1);  // the list's end
    std::vector<std::string> items;
    while (!rest.empty()) {
        size_t nul = rest.find('\0');
        items.emplace_back(rest.substr(0, nul));
        rest = nul == std::string_view::npos ? std::string_view() : rest.substr(nul + 1);
    }
    return items;
}

// Whether REG_MULTI_SZ data is in the form "multi:" writes: each text ends with a NUL and
// one more NUL ends the list. Other data (no bytes, a missing final NUL) is kept as raw
// bytes, so a rewrite gives back what another program stored, byte for byte.
bool IsListOfTexts(const std::string& d) { return MultiStringValue(SplitMulti(d)).data == d; }

void AppendValue(std::string& out, const Value& v) {
    char buf[32];  // "hex(4294967295):" and the NUL fit
    switch (v.type) {
    case REG_SZ: AppendEscaped(out, v.data); return;
    case REG_EXPAND_SZ: out += "expand:"; AppendEscaped(out, v.data); return;
    case REG_MULTI_SZ: {
        if (!IsListOfTexts(v.data)) break;
        out += "multi:";
        auto items = SplitMulti(v.data);
        for (size_t i = 0; i < items.size(); ++i) {
            if (i) out += ',';
            AppendEscaped(out, items[i]);
        }
        return;
    }
    case REG_DWORD:
    case REG_DWORD_BIG_ENDIAN:
        if (v.data.size() == 4) {
            std::snprintf(buf, sizeof buf, "%08x", Dword(v.data, v.type == REG_DWORD_BIG_ENDIAN));
            out += v.type == REG_DWORD ? "dword:" : "dword-be:";
            out += buf;
            return;
        }
        break;  // a DWORD of another size is kept as raw bytes
    default: break;
    }
    if (v.type == REG_BINARY) {
        out += "hex:";
    } else {
        std::snprintf(buf, sizeof buf, "hex(%u):", v.type);
        out += buf;
    }
    for (size_t i = 0; i < v.data.size(); ++i) {
        std::snprintf(buf, sizeof buf, i ? ",%02x" : "%02x", static_cast<unsigned char>(v.data[i]));
        out += buf;
    }
}

void WriteValues(std::string& out, const Key& k) {
    for (const auto& [name, v] : k.values) {
        if (name.empty()) out += '@';
        else AppendEscaped(out, name);
        out += '=';
        AppendValue(out, v);
        out += '\n';
    }
}

// Every key with values, and every key without subkeys, has its line; the keys above
// them are implied by their paths, so the text grows with the hive, not with the square
// of its depth. Walked with a stack of its own, not by recursion.
void Write(std::string& out, const Key& root) {
    if (!root.values.empty()) {
        out += "[]\n";
        WriteValues(out, root);
    }
    struct Frame {
        const Key* key;
        size_t next;        // the subkey to visit next
        size_t pathLength;  // of `path` up to and including this key
    };
    std::string path;
    std::vector<Frame> stack{{&root, 0, 0}};
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.key->subkeys.size()) {
            stack.pop_back();
            continue;
        }
        const Key& sub = *f.key->subkeys[f.next++];
        path.resize(f.pathLength);
        if (stack.size() > 1) path += '\\';
        path += sub.name;
        if (!sub.values.empty() || sub.subkeys.empty()) {
            out += "[" + path + "]\n";
            WriteValues(out, sub);
        }
        stack.push_back({&sub, 0, path.size()});
    }
}

class Parser {
public:
    Parser(std::string file, std::string_view line, size_t lineNo) : file_(std::move(file)), line_(line), no_(lineNo) {}

    [[noreturn]] void Fail(const std::string& what) const {
        // A huge line is quoted by its start only.
        constexpr size_t kShown = 200;
        std::string shown(line_.substr(0, kShown));
        if (line_.size() > kShown) shown += "...";
        throw HiveError(file_ + ":" + std::to_string(no_) + ": " + what + " in '" + shown + "'");
    }

    std::string Quoted() {
        if (pos_ >= line_.size() || line_[pos_] != '"') Fail("expected a quoted text");
        ++pos_;
        std::string out;
        while (pos_ < line_.size() && line_[pos_] != '"') {
            char c = line_[pos_++];
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= line_.size()) Fail("unfinished escape");
            char e = line_[pos_++];
            switch (e) {
            case '\\': out += '\\'; break;
            case '"': out += '"'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '0': out += '\0'; break;
            case 'x': out += static_cast<char>(HexByte()); break;
            default: Fail(std::string("unknown escape \\") + e);
            }
        }
        if (pos_ >= line_.size()) Fail("unterminated text");
        ++pos_;
        return out;
    }

    bool Take(std::string_view s) {
        if (line_.substr(pos_, s.size()) != s) return false;
        pos_ += s.size();
        return true;
    }

    Value ParseValue() {
        if (Take("expand:")) return StringValue(Quoted(), REG_EXPAND_SZ);
        if (Take("multi:")) {
            std::vector<std::string> items;
            if (pos_ < line_.size()) {
                items.push_back(Quoted());
                while (Take(",")) items.push_back(Quoted());
            }
            End();
            return MultiStringValue(items);
        }
        if (Take("dword:")) return Finish(DwordValue(Hex32(), false));
        if (Take("dword-be:")) return Finish(DwordValue(Hex32(), true));
        if (Take("hex:")) return Finish(Value{REG_BINARY, HexBytes()});
        if (Take("hex(")) {
            size_t close = line_.find("):", pos_);
            if (close == std::string_view::npos) Fail("expected hex(type):");
            std::string num(line_.substr(pos_, close - pos_));
            char* end = nullptr;
            unsigned long type = std::strtoul(num.c_str(), &end, 10);
            if (num.empty() || *end || type > 0xFFFFFFFFul) Fail("bad value type '" + num + "'");
            pos_ = close + 2;
            return Finish(Value{static_cast<uint32_t>(type), HexBytes()});
        }
        Value v = StringValue(Quoted());
        End();
        return v;
    }

    void End() {
        if (pos_ != line_.size()) Fail("unexpected text after the value");
    }

private:
    Value Finish(Value v) {
        End();
        return v;
    }
    int HexDigit(char c) const {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        Fail(std::string("bad hex digit '") + c + "'");
    }
    int HexByte() {
        if (pos_ + 2 > line_.size()) Fail("expected two hex digits");
        int v = HexDigit(line_[pos_]) * 16 + HexDigit(line_[pos_ + 1]);
        pos_ += 2;
        return v;
    }
    uint32_t Hex32() {
        if (pos_ + 8 != line_.size()) Fail("expected eight hex digits");
        uint32_t v = 0;
        for (int i = 0; i < 8; ++i) v = v * 16 + static_cast<uint32_t>(HexDigit(line_[pos_++]));
        return v;
    }
    std::string HexBytes() {
        std::string out;
        if (pos_ == line_.size()) return out;
        out += static_cast<char>(HexByte());
        while (Take(",")) out += static_cast<char>(HexByte());
        return out;
    }

    std::string file_;
    std::string_view line_;
    size_t no_;
    size_t pos_ = 0;

public:
    size_t& pos() { return pos_; }
};

// What makes a key path unusable, or null: the limits keep a hive's size, its depth and
// the cost of reading it in proportion to its text.
const char* PathFault(std::string_view path) {
    if (path.size() > kMaxPathLength) return "key path longer than 32767 bytes";
    size_t depth = 0;
    for (auto part : SplitPath(path)) {
        if (part.size() > kMaxNameLength) return "key name longer than 255 bytes";
        if (++depth > kMaxDepth) return "key path deeper than 512 levels";
    }
    return nullptr;
}

// A loaded hive. A damaged line is left out (a damaged key line leaves out the values
// below it too), so the rest of the hive stays readable; `damage` names the first one, and
// the hive is not written over until it is repaired.
struct LoadedHive {
    Key root;
    std::optional<HiveError> damage;
};

LoadedHive Load(const std::string& file) {
    LoadedHive hive;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (errno == ENOENT) return hive;
        throw HiveError(file + ": cannot be read: " + std::generic_category().message(errno));
    }
    Key& root = hive.root;
    Key* current = &root;
    std::string line;
    for (size_t no = 1; std::getline(in, line); ++no) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == ';') continue;
        Parser p(file, line, no);
        try {
            if (line[0] == '[') {
                current = nullptr;
                if (line.back() != ']') p.Fail("expected ']' at the end of the key");
                const std::string_view path = std::string_view(line).substr(1, line.size() - 2);
                if (const char* fault = PathFault(path)) p.Fail(fault);
                Key* k = &root;
                for (auto part : SplitPath(path)) {
                    Key* sub = k->Sub(part);
                    k = sub ? sub : k->AddSub(part);
                }
                current = k;
                continue;
            }
            std::string name;
            if (line[0] == '@') p.pos() = 1;
            else name = p.Quoted();
            if (!p.Take("=")) p.Fail("expected '='");
            Value v = p.ParseValue();
            if (!current) continue;  // below a damaged key line
            if (auto* old = current->FindValue(name)) old->second = std::move(v);
            else current->values.emplace_back(std::move(name), std::move(v));
        } catch (const HiveError& e) {
            if (!hive.damage) hive.damage = e;
        }
    }
    return hive;
}

bool Save(const std::string& file, const Key& root, const char* rootName) {
    std::string out = std::string("; registry hive ") + rootName + "\n";
    Write(out, root);
    try {
        os::WriteFileAtomically(file, out, true);
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// Makes the folders above `file`; false when one cannot be made.
bool MakeFolders(const std::string& file) {
    for (size_t slash = file.find('/', 1); slash != std::string::npos; slash = file.find('/', slash + 1)) {
        std::string dir = file.substr(0, slash);
        if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return false;
    }
    return true;
}

// A lock on the file beside the hive ("<hive>.lock"), shared for reading, exclusive for
// load-change-save, so that changes from several processes are never lost. flock, not
// fcntl locks: those would be dropped when any other descriptor of the file closes.
class HiveLock {
public:
    HiveLock(const std::string& hive, bool exclusive) {
        fd_ = ::open((hive + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) return;
        while (::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                fd_ = -1;
                return;
            }
        }
    }
    ~HiveLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    bool ok() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

const char* RootName(HKEY root) {
    switch (root) {
    case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
    case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
    case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
    default: return nullptr;
    }
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : "";
}

// Runs `f` on the loaded hive; writes it back when `f` answers true and changed it.
template <class F>
auto WithHive(HKEY root, bool write, F&& f) -> decltype(f(std::declval<Key&>())) {
    std::string file = HiveFile(root);
    using R = decltype(f(std::declval<Key&>()));
    if (file.empty()) return R{};
    std::lock_guard lock(g_mutex);
    if (write && !MakeFolders(file)) return R{};
    HiveLock fileLock(file, write);
    // A writer must hold the lock; a reader without one (a hive folder not made yet, or
    // one it may not write to) reads what is there.
    if (write && !fileLock.ok()) return R{};
    LoadedHive hive = Load(file);
    // Writing would drop the damaged lines for good: a change waits for the repair.
    if (write && hive.damage) throw HiveError(std::string(hive.damage->what()) + " (the hive is not changed until the line is repaired)");
    R r = f(hive.root);
    if (write && r && !Save(file, hive.root, RootName(root))) return R{};
    return r;
}

bool ValidName(std::string_view n) {
    return std::none_of(n.begin(), n.end(), [](char c) { return c == '\n' || c == '\r' || c == '\0'; });
}

}  // namespace

Value StringValue(std::string_view text, uint32_t type) { return Value{type, std::string(text)}; }

Value DwordValue(uint32_t v, bool bigEndian) {
    std::string d(4, '\0');
    for (int i = 0; i < 4; ++i) d[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * (bigEndian ? 3 - i : i))) & 0xFF);
    return Value{bigEndian ? REG_DWORD_BIG_ENDIAN : REG_DWORD, d};
}

Value MultiStringValue(const std::vector<std::string>& texts) {
    std::string d;
    for (const auto& t : texts) {
        d += t;
        d += '\0';
    }
    d += '\0';
    return Value{REG_MULTI_SZ, d};
}

std::string HiveFile(HKEY root) {
    const char* name = RootName(root);
    if (!name) return {};
    std::string dir = Env("BV_REGISTRY_DIR");
    if (dir.empty()) {
        if (root == HKEY_CURRENT_USER) {
            dir = Env("XDG_CONFIG_HOME");
            if (dir.empty()) dir = Env("HOME") + "/.config";
        } else {
            dir = Env("XDG_CONFIG_DIRS");
            dir = dir.substr(0, dir.find(':'));
            if (dir.empty()) dir = "/etc/xdg";
        }
        dir += "/bv-registry";
    }
    return dir + "/" + name + ".reg";
}

bool KeyExists(HKEY root, std::string_view path) {
    return WithHive(root, false, [&](Key& h) { return Walk(h, path) != nullptr; });
}

bool CreateKey(HKEY root, std::string_view path) {
    if (!ValidName(path) || PathFault(path)) return false;  // a hive never holds what it cannot read
    return WithHive(root, true, [&](Key& h) {
        Key* k = &h;
        for (auto part : SplitPath(path)) k = k->Sub(part) ? k->Sub(part) : k->AddSub(part);
        return true;
    });
}

bool DeleteKey(HKEY root, std::string_view path) {
    auto parts = SplitPath(path);
    if (parts.empty()) return false;
    return WithHive(root, true, [&](Key& h) {
        Key* parent = &h;
        for (size_t i = 0; i + 1 < parts.size() && parent; ++i) parent = parent->Sub(parts[i]);
        Key* k = parent ? parent->Sub(parts.back()) : nullptr;
        if (!k || !k->subkeys.empty()) return false;
        auto& subs = parent->subkeys;
        subs.erase(std::find_if(subs.begin(), subs.end(), [&](const auto& p) { return p.get() == k; }));
        return true;
    });
}

std::optional<Value> QueryValue(HKEY root, std::string_view path, std::string_view name) {
    return WithHive(root, false, [&](Key& h) -> std::optional<Value> {
        Key* k = Walk(h, path);
        if (!k) return std::nullopt;
        auto* v = k->FindValue(name);
        return v ? std::optional<Value>(v->second) : std::nullopt;
    });
}

bool SetValue(HKEY root, std::string_view path, std::string_view name, const Value& value) {
    if (!ValidName(name)) return false;
    return WithHive(root, true, [&](Key& h) {
        Key* k = Walk(h, path);
        if (!k) return false;
        if (auto* v = k->FindValue(name)) v->second = value;
        else k->values.emplace_back(std::string(name), value);
        return true;
    });
}

bool DeleteValue(HKEY root, std::string_view path, std::string_view name) {
    return WithHive(root, true, [&](Key& h) {
        Key* k = Walk(h, path);
        if (!k) return false;
        auto it = std::find_if(k->values.begin(), k->values.end(),
                               [&](const auto& v) { return text::EqualsNoCase(v.first, name); });
        if (it == k->values.end()) return false;
        k->values.erase(it);
        return true;
    });
}

std::optional<std::vector<std::string>> ValueNames(HKEY root, std::string_view path) {
    return WithHive(root, false, [&](Key& h) -> std::optional<std::vector<std::string>> {
        Key* k = Walk(h, path);
        if (!k) return std::nullopt;
        std::vector<std::string> names;
        for (const auto& v : k->values) names.push_back(v.first);
        return names;
    });
}

std::optional<std::vector<std::string>> SubKeyNames(HKEY root, std::string_view path) {
    return WithHive(root, false, [&](Key& h) -> std::optional<std::vector<std::string>> {
        Key* k = Walk(h, path);
        if (!k) return std::nullopt;
        std::vector<std::string> names;
        for (const auto& s : k->subkeys) names.push_back(s->name);
        return names;
    });
}

}  // namespace bv::registry
