// The Fast Infoset reader of the C++ runtime on any Fast Infoset document, into an untyped
// element and into a generated-style class. What either reads it writes, as Fast Infoset
// and as XML text, and that reads back to an equal object: the reader lets through no name
// or character the writers refuse or XML does not allow.
#include <cstring>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/xml_element.h"
#include "fuzz/fuzz_input.h"
#include "runtime/cpp/core/tests/fixture_classes.h"

using namespace BvXmlLib5;

namespace {

// Writes `object` both ways and reads each back into a fresh object from `make`, which
// `same` must find equal to `object`.
template <class T, class Make, class Same>
void WritesBack(T& object, Make make, Same same) {
    CBinaryData written[2];
    try {
        written[0] = object.ToFastInfosetStream();
    } catch (const CBvException&) {
        bv::fuzz::Broken("the Fast Infoset writer refuses what the reader let through");
    }
    try {
        written[1] = object.ToXmlStream();
    } catch (const CBvException&) {
        bv::fuzz::Broken("the XML writer refuses what the reader let through");
    }
    for (const CBinaryData& bytes : written) {
        CSmartPtr<T> back(make());
        try {
            back->FromXmlStream(bytes);
        } catch (const CBvException&) {
            bv::fuzz::Broken("what was written does not read back");
        }
        if (!same(*back, object)) bv::fuzz::Broken("what was written reads back to another object");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The identification octets; other inputs would test the XML and inflating readers.
    static const uint8_t kIdentification[] = {0xE0, 0x00, 0x00, 0x01};
    if (size < sizeof kIdentification || std::memcmp(data, kIdentification, sizeof kIdentification) != 0) return 0;
    const auto length = static_cast<std::uint32_t>(size);
    CSmartPtr<CElement> element(new CElement(BV_T("any")));
    bool read = true;
    try {
        element->FromXmlStream(data, length);
    } catch (const CBvException&) {
        read = false;
    }
    // An untyped element has no comparison of its own: the XML text it writes stands for it.
    if (read)
        WritesBack(
            *element, [] { return new CElement(BV_T("any")); },
            [](CElement& a, CElement& b) { return a.ToXml() == b.ToXml(); });
    CSmartPtr<BvFixtures::CRecordSet> set(new BvFixtures::CRecordSet());
    try {
        set->FromXmlStream(data, length);
    } catch (const CBvException&) {
        return 0;
    }
    WritesBack(
        *set, [] { return new BvFixtures::CRecordSet(); },
        [](BvFixtures::CRecordSet& a, BvFixtures::CRecordSet& b) { return a.Equals(b); });
    return 0;
}
