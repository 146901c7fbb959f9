// The paths every user takes, end to end: FromXmlStream (read and bind), ToXmlStream in UTF-8
// and UTF-16, each also with gzip, and the Fast Infoset round trip, on markup-dense documents
// of fixture records, beside expat alone (callbacks that do nothing) and libxml2
// (xmlReadMemory, xmlDocDumpMemory) on the same bytes. Every case runs in a child process of
// its own, which reports its time and the growth of its peak resident memory (getrusage).
//
//   bench_runtime_cpp_e2e [MB ...]     (default: 1 50)
#include <expat.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_child.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "runtime/cpp/core/tests/fixture_classes.h"

using namespace BvXmlLib5;
using namespace BvFixtures;

namespace {

struct Inputs {
    CSmartPtr<CRecordSet> set;  // the objects written by the write cases
    CBinaryData xml;            // UTF-8 text of the set, formatted
    CBinaryData gzip;           // the same, gzip
    CBinaryData fastInfoset;    // the set as Fast Infoset
    int records = 0;
};

Inputs Prepare(int mb) {
    Inputs in;
    // The size of a record from a sample of them gives the number of records.
    const int sample = 512;
    const std::uint32_t perRecord = MakeSampleSet(sample)->ToXmlStream(false, true).GetLength() / sample;
    in.records = static_cast<int>((static_cast<std::uint64_t>(mb) << 20) / perRecord);
    in.set = MakeSampleSet(in.records);
    in.xml = in.set->ToXmlStream(true, true, XmlEncoding_UTF8);
    in.gzip = in.set->ToXmlStream(true, true, XmlEncoding_UTF8, EOLType_LF, CXmlSerializationContext(),
                                  CompressionType_GZIP);
    in.fastInfoset = in.set->ToFastInfosetStream();
    return in;
}

bool ExpatAlone(const CBinaryData& bytes) {
    XML_Parser parser = XML_ParserCreateNS(nullptr, '|');
    const bool ok = XML_Parse(parser, reinterpret_cast<const char*>(bytes.GetData()),
                              static_cast<int>(bytes.GetLength()), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1, 50};
    xmlInitParser();
    bv::bench::PrintCaseHeader();
    for (int mb : sizes) {
        const Inputs in = Prepare(mb);
        const double docMb = in.xml.GetLength() / 1048576.0;
        const int runs = mb >= 20 ? 3 : 7;
        xmlDocPtr parsed = xmlReadMemory(reinterpret_cast<const char*>(in.xml.GetData()),
                                         static_cast<int>(in.xml.GetLength()), nullptr, nullptr, XML_PARSE_HUGE);
        const std::vector<bv::bench::Case> cases = {
            {"expat alone (no callbacks)", [&] { return ExpatAlone(in.xml); }},
            {"libxml2 xmlReadMemory", [&] {
                 xmlDocPtr doc = xmlReadMemory(reinterpret_cast<const char*>(in.xml.GetData()),
                                               static_cast<int>(in.xml.GetLength()), nullptr, nullptr, XML_PARSE_HUGE);
                 const bool ok = doc != nullptr;
                 xmlFreeDoc(doc);
                 return ok;
             }},
            {"libxml2 xmlDocDumpMemory", [&] {
                 xmlChar* text = nullptr;
                 int size = 0;
                 xmlDocDumpMemory(parsed, &text, &size);
                 xmlFree(text);
                 return size > 0;
             }},
            {"FromXmlStream UTF-8", [&] {
                 CSmartPtr<CRecordSet> set(new CRecordSet());
                 set->FromXmlStream(in.xml);
                 return set->m_records->GetCount() == in.records;
             }},
            {"FromXmlStream UTF-8 gzip", [&] {
                 CSmartPtr<CRecordSet> set(new CRecordSet());
                 set->FromXmlStream(in.gzip);
                 return set->m_records->GetCount() == in.records;
             }},
            {"ToXmlStream UTF-8", [&] { return in.set->ToXmlStream(true, true, XmlEncoding_UTF8).GetLength() > 0; }},
            {"ToXmlStream UTF-16", [&] { return in.set->ToXmlStream(true, true, XmlEncoding_UTF16).GetLength() > 0; }},
            {"ToXmlStream UTF-8 gzip", [&] {
                 return in.set->ToXmlStream(true, true, XmlEncoding_UTF8, EOLType_LF, CXmlSerializationContext(),
                                            CompressionType_GZIP)
                            .GetLength() > 0;
             }},
            {"ToXmlStream UTF-16 gzip", [&] {
                 return in.set->ToXmlStream(true, true, XmlEncoding_UTF16, EOLType_LF, CXmlSerializationContext(),
                                            CompressionType_GZIP)
                            .GetLength() > 0;
             }},
            {"ToFastInfosetStream", [&] { return in.set->ToFastInfosetStream().GetLength() > 0; }},
            {"FromXmlStream Fast Infoset", [&] {
                 CSmartPtr<CRecordSet> set(new CRecordSet());
                 set->FromXmlStream(in.fastInfoset);
                 return set->m_records->GetCount() == in.records;
             }},
        };
        bv::bench::RunCaseRows(cases, mb, docMb, runs);
        std::printf("(document %.1f MB of UTF-8 text, %d records; Fast Infoset %.1f MB; gzip %.1f MB)\n", docMb,
                    in.records, in.fastInfoset.GetLength() / 1048576.0, in.gzip.GetLength() / 1048576.0);
        xmlFreeDoc(parsed);
    }
    xmlCleanupParser();
    return 0;
}
