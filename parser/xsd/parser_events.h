// The events a Parser raises while it reads a schema. A front end implements ParserEvents
// and attaches it to its Parser (Parser::Events); every handler runs synchronously on the
// caller's thread, inside the Parse call.
#pragma once

#include <cstdint>
#include <string>

namespace bv::parser {

// How the progress value of UpdateProgress is to be read.
enum CounterType : int32_t {
    Percentage = 0,  // fraction of the stage done, 0.0 to 1.0
    Counter = 1,     // items handled so far in a stage without a total
};

class ParserEvents {
public:
    virtual ~ParserEvents() = default;
    virtual void UpdateProgress(const std::string& ParsingStage, double progress, CounterType eCounterType) {
        (void)ParsingStage, (void)progress, (void)eCounterType;
    }
    // A log line (indentation, text, CR LF), raised only while logging is enabled.
    virtual void log(const std::string& text) { (void)text; }
    // A warning followed by CR LF, raised whether or not logging is enabled.
    virtual void LogWarning(const std::string& text) { (void)text; }
    // Set bCancelled to true to stop the parse (error 21002 "Build Cancelled").
    virtual void OnCheckForCancelled(bool& bCancelled) { (void)bCancelled; }
};

}  // namespace bv::parser
