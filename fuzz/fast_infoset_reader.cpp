// The Fast Infoset reader of the C++ runtime on any Fast Infoset document, into an untyped
// element and into a generated-style class. What a class that reads writes, as Fast
// Infoset and as XML text, must read back to an equal object: the reader lets through no
// name or character the writers refuse or XML does not allow.
#include <cstring>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/xml_element.h"
#include "fuzz/fuzz_input.h"
#include "runtime/cpp/core/tests/fixture_classes.h"

using namespace BvXmlLib5;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The identification octets; other inputs would test the XML and inflating readers.
    static const uint8_t kIdentification[] = {0xE0, 0x00, 0x00, 0x01};
    if (size < sizeof kIdentification || std::memcmp(data, kIdentification, sizeof kIdentification) != 0) return 0;
    const auto length = static_cast<std::uint32_t>(size);
    try {
        CSmartPtr<CElement> element(new CElement(BV_T("any")));
        element->FromXmlStream(data, length);
    } catch (const CBvException&) {
    }
    CSmartPtr<BvFixtures::CRecordSet> set(new BvFixtures::CRecordSet());
    try {
        set->FromXmlStream(data, length);
    } catch (const CBvException&) {
        return 0;
    }
    CBinaryData written;
    try {
        written = set->ToFastInfosetStream();
    } catch (const CBvException&) {
        bv::fuzz::Broken("the writer refuses what the reader let through");
    }
    CSmartPtr<BvFixtures::CRecordSet> back(new BvFixtures::CRecordSet());
    try {
        back->FromXmlStream(written);
    } catch (const CBvException&) {
        bv::fuzz::Broken("what the class wrote does not read back");
    }
    if (!back->Equals(*set)) bv::fuzz::Broken("what the class wrote reads back to another object");
    CBinaryData text;
    try {
        text = set->ToXmlStream();
    } catch (const CBvException&) {
        bv::fuzz::Broken("the XML writer refuses what the reader let through");
    }
    CSmartPtr<BvFixtures::CRecordSet> again(new BvFixtures::CRecordSet());
    try {
        again->FromXmlStream(text);
    } catch (const CBvException&) {
        bv::fuzz::Broken("the XML the class wrote does not read back");
    }
    if (!again->Equals(*set)) bv::fuzz::Broken("the XML the class wrote reads back to another object");
    return 0;
}
