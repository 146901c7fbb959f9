/*
 * Turns the raw arguments into a CommandLine by text work alone, without looking at the disk or
 * keeping state between calls. WithoutQtOptions has to run first, because ReadCommandLine knows
 * nothing of Qt's options: given "-style fusion" at the end, it would take "fusion" as the file to
 * open.
 */
#include "wizard/app/core/command_line.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace bv::wizard {

std::string UsageText() {
    static const char* const lines[] = {
        "Command Line usage:",
        "   schemawright [/H][/?] <Schema Filename>",
        "        /H         - Shows this dialog",
        "        /?         - Shows this dialog",
        "        Schema or Project Filename - The full qualified name (including path) of the Schema or Project file "
        "to open (.xsd, .xdr, .dtd, .swproj file)",
    };
    std::string text;
    for (const char* l : lines) {
        if (!text.empty()) text += "\r\n";
        text += l;
    }
    return text;
}

std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& args) {
    static const std::set<std::string> withValue = {"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                                                    "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-display",
                                                    "-geometry", "-style", "-stylesheet", "-session", "-name",
                                                    "-title", "-qmljsdebugger"};
    static const std::set<std::string> alone = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};
    std::vector<std::string> out;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        // Qt accepts one or two dashes, so "--style" is compared as "-style". Arguments that are
        // kept are passed on in their original spelling.
        if (a.starts_with("--")) a.erase(0, 1);
        const size_t eq = a.find('=');
        const std::string key = eq == std::string::npos ? a : a.substr(0, eq);
        if (withValue.count(key)) {
            // "-style=fusion" carries its value and only itself is dropped; "-style fusion" drops
            // both. With no value after it, the index just runs past the end and the loop stops.
            if (eq == std::string::npos) ++i;  // the value follows
            continue;
        }
        if (alone.count(a)) continue;
        out.push_back(args[i]);
    }
    return out;
}

CommandLine ReadCommandLine(const std::vector<std::string>& args, const std::string& currentFolder) {
    CommandLine r;
    for (const std::string& a : args) {
        // The first request from the left wins and ends the reading, so a file given as well is
        // ignored.
        if (a == "/?" || a == "/H" || a == "/h" || a == "--help" || a == "-h") {
            r.showUsage = true;
            return r;
        }
        if (a == "--version") {
            r.showVersion = true;
            return r;
        }
    }
    if (args.empty()) return r;
    std::string file = args.back();
    if (const size_t q = file.find('"'); q != std::string::npos) {
        const size_t end = file.find('"', q + 1);
        // For ab"c.xsd" the quotes are at 2 and 8, so 5 characters from position 3 remain: c.xsd.
        file = end == std::string::npos ? file.substr(q + 1) : file.substr(q + 1, end - q - 1);
    }
    // With the folder /home/u, ../s/a.xsd becomes /home/s/a.xsd. The file need not exist, and an
    // empty name stays empty.
    if (!file.empty() && file.front() != '/') file = (std::filesystem::path(currentFolder) / file).lexically_normal().string();
    r.file = file;
    return r;
}

}  // namespace bv::wizard
