/*
 * Maps language names, compared without case, to engine factories in one process-wide table. A
 * mutex guards both registration and lookup, and the built-in names are entered before either can
 * see the table.
 */
#include "platform/script/script_engine.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/script/vbscript/vbscript_engine.h"
#include "platform/text/case_fold.h"

namespace bv::script {

namespace {

struct Engines {
    std::mutex mutex;
    std::unordered_map<std::string, EngineFactory, text::CaseInsensitiveHash, text::CaseInsensitiveEqual> byName;
    Engines() {
        byName.emplace("JScript", &CreateJScriptEngine);
        byName.emplace("JavaScript", &CreateJScriptEngine);
        byName.emplace("VBScript", &CreateVBScriptEngine);
    }
};

Engines& All() {
    // Constructed on first call, so a registration made during another file's static
    // initialisation still finds a finished table.
    static Engines engines;
    return engines;
}

}  // namespace

void RegisterScriptEngine(std::string_view language, EngineFactory factory) {
    Engines& e = All();
    std::lock_guard lock(e.mutex);
    e.byName[std::string(language)] = factory;
}

EngineFactory FindScriptEngine(std::string_view language) {
    Engines& e = All();
    std::lock_guard lock(e.mutex);
    auto it = e.byName.find(std::string(language));
    return it == e.byName.end() ? nullptr : it->second;
}

}  // namespace bv::script
