// bv-model-dump: reads an XSD schema, an XDR schema or a DTD and prints its model as
// indented canonical text.
//   bv-model-dump --lang cpp|cs|java|vb6 [--type xsd|xdr|dtd] [--stop-after STAGE] [--log] SCHEMA
// The type is taken from the extension (".xdr": XDR, ".dtd": DTD, else XSD) unless --type
// says. STAGE for XSD: pass1, pass2, compaction, pass3, sort, naming, checks; for XDR: read
// (the classes and members the front end made, before compaction); for a DTD: read, fold,
// compaction, postprocess, naming, checks, sort. The default is the whole read. --log
// writes the parser's log and warnings to stderr.
#include <cstdio>
#include <iostream>
#include <string>

#include "parser/xsd/dtd_global.h"
#include "parser/xsd/model_dump.h"
#include "parser/xsd/parser.h"
#include "platform/com/com_error.h"
#include "platform/os/program_conventions.h"

using namespace bv;

namespace {

constexpr const char* kUsage =
    "usage: bv-model-dump --lang cpp|cs|java|vb6 [--type xsd|xdr|dtd] [--stop-after STAGE] [--log] SCHEMA\n"
    "  STAGE: pass1, pass2, compaction, pass3, sort, naming, checks (XSD); read (XDR);\n"
    "         read, fold, compaction, postprocess, naming, checks, sort (DTD)\n";

// A bad command line: what is wrong, then the usage, on standard error.
int Usage(const std::string& problem) {
    std::cerr << "bv-model-dump: " << problem << "\n" << kUsage;
    return 2;
}

class StderrLog : public parser::ParserEvents {
public:
    void log(const std::string& text) override { std::cerr << text; }
    void LogWarning(const std::string& text) override { std::cerr << "warning: " << text; }
};

}  // namespace

int main(int argc, char** argv) {
    std::string lang, file, type, stopName;
    parser::XsdReadOptions options;
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (const auto answered = os::AnswerStandardArg(a, "bv-model-dump", kUsage)) return *answered;
        const bool valued = a == "--lang" || a == "--type" || a == "--stop-after";
        if (valued && i + 1 >= argc) return Usage(a + " needs a value");
        if (a == "--lang") {
            lang = argv[++i];
        } else if (a == "--type") {
            type = argv[++i];
        } else if (a == "--stop-after") {
            stopName = argv[++i];
        } else if (a == "--log") {
            log = true;
        } else if (!a.empty() && a[0] == '-') {
            return Usage("unknown option '" + a + "'");
        } else if (file.empty()) {
            file = a;
        } else {
            return Usage("one schema file only, not '" + file + "' and '" + a + "'");
        }
    }
    schema::LanguageType language;
    if (lang == "cpp") language = schema::LanguageType_CPP;
    else if (lang == "cs") language = schema::LanguageType_CS;
    else if (lang == "java") language = schema::LanguageType_JAVA;
    else if (lang == "vb6") language = schema::LanguageType_VB6;
    else if (lang.empty()) return Usage("--lang is missing");
    else return Usage("'" + lang + "' is not a language of --lang (cpp, cs, java or vb6)");
    if (file.empty()) return Usage("no schema file given");
    const auto endsWith = [&](const char* ext) {
        const std::string e(ext);
        return file.size() > e.size() && file.compare(file.size() - e.size(), e.size(), e) == 0;
    };
    if (type.empty()) type = endsWith(".xdr") ? "xdr" : endsWith(".dtd") ? "dtd" : "xsd";
    if (type != "xsd" && type != "xdr" && type != "dtd")
        return Usage("'" + type + "' is not a schema type of --type (xsd, xdr or dtd)");
    const bool xdr = type == "xdr";
    const bool dtd = type == "dtd";
    parser::XdrReadOptions xdrOptions;
    parser::DtdReadOptions dtdOptions;
    const auto badStage = [&](const char* stages) {
        return Usage("'" + stopName + "' is not a stage of a " + type + " read for --stop-after (" + stages + ")");
    };
    if (xdr && !stopName.empty()) {
        if (stopName != "read") return badStage("read");
        xdrOptions.stopAfterRead = true;
    } else if (dtd && !stopName.empty()) {
        const auto stop = parser::ParseDtdStop(stopName);
        if (!stop) return badStage("read, fold, compaction, postprocess, naming, checks, sort");
        dtdOptions.stopAfter = *stop;
    } else if (!stopName.empty()) {
        const auto stop = parser::ParseXsdStop(stopName);
        if (!stop) return badStage("pass1, pass2, compaction, pass3, sort, naming, checks");
        options.stopAfter = *stop;
    }

    // Stages this build lacks are skipped; say so, since the dump then shows less.
    for (int s = 0; !xdr && !dtd && s <= static_cast<int>(options.stopAfter); ++s) {
        const auto stop = static_cast<parser::XsdStop>(s);
        if (!parser::XsdStageAvailable(stop))
            std::cerr << "bv-model-dump: note: stage " << parser::XsdStopName(stop) << " is incomplete in this build\n";
    }

    auto p = com::MakePtr<parser::Parser>();
    StderrLog sink;
    p->Events.Attach(&sink);
    try {
        com::Ptr<schema::ISchema> model;
        if (dtd) {
            // The DTD read logs whatever the switch says; --log sets it as an XSD read would.
            p->Log().SetEnableLog(log);
            parser::ActiveParseLog active(p->Log());
            parser::DTDGlobal reader;
            model = reader.ParseDTD(file, "Project", "", language, "", log, nullptr, schema::ColMappingType_Original,
                                    dtdOptions);
        } else if (xdr) {
            model = p->ParseXDR(file, "Project", "", language, "", log, nullptr, schema::ColMappingType_Original,
                                xdrOptions);
        } else {
            model = p->ParseXSD(file, "Project", "", language, "", log, nullptr, schema::ColMappingType_Original,
                                options);
        }
        parser::DumpModel(std::cout, model);
        std::cout.flush();
        if (!std::cout) {
            p->Events.Detach(&sink);
            std::cerr << "bv-model-dump: " << file << ": the dump could not be written to the standard output\n";
            return 1;
        }
    } catch (const com::ComError& e) {
        p->Events.Detach(&sink);
        std::cerr << "bv-model-dump: " << file << ": " << os::WithLfLineEnds(e.description()) << "\n";
        return 1;
    }
    p->Events.Detach(&sink);
    return 0;
}
