// CDTDParser: the DTD reader's component, created as "BVDTDLib5.DTDParser" (".1"). Parse
// reads a DTD with its external parameter entities and returns a new schema model of it;
// progress goes to the DTDParserEvents attached to Events. Nothing is kept between calls.
#pragma once

#include <string>

#include "parser/dtd/dtd_parser_events.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/events.h"
#include "platform/com/ptr.h"
#include "schema/model/interfaces.h"

namespace bv::dtd {

inline constexpr const char* kDTDParserProgId = "BVDTDLib5.DTDParser.1";

class CDTDParser : public com::DispatchImpl<CDTDParser> {
public:
    com::EventSource<DTDParserEvents> Events;

    // `projectName` becomes the class namespace of the model's default namespace. Faults
    // are ComErrors from kDTDParserProgId: E_FAIL with "DTD Parser Error: ..." (file, line,
    // column) for the text, E_FAIL with the message alone for a file or a build fault, the
    // creation error's number with "Failed to create ISchema". A model call's own error
    // passes unchanged. A failed run returns nothing.
    com::Ptr<schema::ISchema> Parse(const std::string& Filename, const std::string& projectName);

    static const com::DispatchTable<CDTDParser>& Table();
};

// Registers "BVDTDLib5.DTDParser.1" (also reached as "BVDTDLib5.DTDParser").
void RegisterDTDParserClasses();

}  // namespace bv::dtd
