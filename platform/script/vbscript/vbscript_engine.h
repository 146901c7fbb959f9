// The VBScript engine: registered as "VBScript" with ScriptControl.
#pragma once

#include <memory>

#include "platform/script/script_engine.h"

namespace bv::script {

std::unique_ptr<ScriptEngine> CreateVBScriptEngine(EngineHost& host);

}  // namespace bv::script
