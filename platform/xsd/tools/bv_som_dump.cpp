// bv-som-dump SCHEMA.xsd: loads a schema into the schema cache and prints its object model.
#include <cstdio>
#include <iostream>

#include "platform/os/program_conventions.h"
#include "platform/xml/dom.h"
#include "platform/xsd/schema_location.h"
#include "platform/xsd/som_dump.h"

int main(int argc, char** argv) {
    static constexpr const char* kUsage = "usage: bv-som-dump SCHEMA.xsd\n";
    // A lone argument may be one of the standard ones, whose answer is then the exit code.
    // Anything else is taken as the schema's path.
    if (argc == 2)
        if (const auto answered = bv::os::AnswerStandardArg(argv[1], "bv-som-dump", kUsage)) return *answered;
    if (argc != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        // The cache wants the schema's own target namespace.
        std::string path = bv::xsd::NormalizePath(argv[1]);
        auto doc = bv::xml::Document::Create();
        // This first read serves only to find targetNamespace, so validation is off. If loading
        // fails, ns stays empty and the path still goes to add() below, where a ComError is
        // printed and gives exit code 1.
        doc->setValidateOnParse(false);
        std::string ns;
        if (doc->load(path)) {
            if (auto root = doc->documentElement()) ns = root.getAttribute("targetNamespace").value_or("");
        }
        auto cache = bv::com::MakePtr<bv::xsd::XMLSchemaCache>();
        cache->add(ns, bv::com::Variant(path));
        std::cout << bv::xsd::DumpSchemaCache(*cache);
        return 0;
    } catch (const bv::com::ComError& e) {
        std::fprintf(stderr, "bv-som-dump: %s\n", bv::os::WithLfLineEnds(e.description()).c_str());
        return 1;
    }
}
