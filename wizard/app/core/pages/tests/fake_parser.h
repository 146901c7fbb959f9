// A parser that records its calls and answers from a script: what it reports, what it
// raises, what it returns.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "schema/model/schema.h"
#include "wizard/app/core/pages/schema_parser_front.h"

namespace bv::wizard {

class FakeParser : public SchemaParserFront {
public:
    struct Call {
        std::string method;
        ParseArguments args;
    };
    // Runs during a parse with the attached events; its answer is the parse's (none: a
    // new empty model).
    using Script = std::function<com::Ptr<schema::ISchema>(parser::ParserEvents& events)>;

    void Attach(parser::ParserEvents* e) override { events = e; }
    void Detach(parser::ParserEvents* e) override {
        if (events == e) events = nullptr;
        ++detached;
    }
    void Init(const std::string&) override { ++inits; }
    com::Ptr<schema::ISchema> ParseXSD(const ParseArguments& a) override { return Run("ParseXSD", a); }
    com::Ptr<schema::ISchema> ParseXDR(const ParseArguments& a) override { return Run("ParseXDR", a); }
    com::Ptr<schema::ISchema> ParseDTD(const ParseArguments& a) override { return Run("ParseDTD", a); }

    std::vector<Call> calls;
    Script script;
    parser::ParserEvents* events = nullptr;
    int inits = 0, detached = 0;

private:
    com::Ptr<schema::ISchema> Run(const char* method, const ParseArguments& a) {
        calls.push_back({method, a});
        if (script) return script(*events);
        return com::Ptr<schema::ISchema>(com::MakePtr<schema::CSchema>());
    }
};

}  // namespace bv::wizard
