// The DOM's loadXML on any text. What loads must write out as markup that loads again to
// the same markup.
#include "fuzz/fuzz_input.h"
#include "platform/xml/dom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using bv::xml::Document;
    bv::com::Ptr<Document> doc = Document::Create();
    if (!doc->loadXML(bv::fuzz::Text(data, size))) return 0;
    const std::string once = doc->xml();
    bv::com::Ptr<Document> again = Document::Create();
    if (!again->loadXML(once)) bv::fuzz::Broken("the document's own markup does not load");
    if (again->xml() != once) bv::fuzz::Broken("the document's markup changes when loaded again");
    return 0;
}
