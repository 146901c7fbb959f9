// The paths every user takes, end to end: FromXmlStream (read and bind), ToXmlStream in UTF-8
// and UTF-16, each also with gzip, and the Fast Infoset round trip, on markup-dense documents
// of fixture records, beside expat alone (callbacks that do nothing) and libxml2
// (xmlReadMemory, xmlDocDumpMemory) on the same bytes, and beside a hand-written writer of the
// same text with fprintf into memory (open_memstream). The writing cases also run on records
// whose names hold non-ASCII characters. Every case runs in a child process of its own, which
// reports its time and the growth of its peak resident memory (getrusage).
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
    CSmartPtr<CRecordSet> unicode;  // the same with non-ASCII names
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
    in.unicode = MakeSampleSet(in.records);
    for (int i = 0; i < in.records; ++i) in.unicode->m_records->Item(i)->m_name += "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC";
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

// The text writer's escapes of content and attribute values, by hand.
void PutEscaped(const std::string& text, FILE* out) {
    for (const char c : text) {
        switch (c) {
            case '&': std::fputs("&amp;", out); break;
            case '<': std::fputs("&lt;", out); break;
            case '>': std::fputs("&gt;", out); break;
            case '"': std::fputs("&quot;", out); break;
            default: std::fputc(c, out);
        }
    }
}

// The document ToXmlStream writes for a record set (formatted, with the declaration), written
// by hand with fprintf.
std::size_t WriteByFprintf(const CRecordSet& set) {
    char* buffer = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&buffer, &size);
    std::fputs("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<AA:records xmlns:AA=\"urn:fx\">\n", out);
    const int count = set.m_records->GetCount();
    for (int i = 0; i < count; ++i) {
        const CRecord& r = *set.m_records->Item(i);
        std::fprintf(out, "\t<AA:record id=\"%d\"", r.m_id);
        if (r.m_hasShade) std::fprintf(out, " shade=\"%s\"", ShadeToString(r.m_shade));
        if (r.m_pair->m_hasKind) {
            std::fputs(" kind=\"", out);
            PutEscaped(r.m_pair->m_kind, out);
            std::fputc('"', out);
        }
        std::fputs(">\n\t\t<AA:name>", out);
        PutEscaped(r.m_name, out);
        std::fprintf(out, "</AA:name>\n\t\t<AA:tone>%s</AA:tone>\n", ShadeToString(r.m_tone));
        auto point = [&](const char* name, const CPoint& p) {
            std::fprintf(out, "\t\t<AA:%s x=\"%d\"", name, p.m_x);
            if (p.m_hasY) std::fprintf(out, " y=\"%d\"", p.m_y);
            std::fputs("/>\n", out);
        };
        point("origin", *r.m_origin);
        if (r.m_extra != nullptr) point("extra", *r.m_extra);
        if (r.m_hasNote) {
            std::fputs("\t\t<AA:note>", out);
            PutEscaped(r.m_note, out);
            std::fputs("</AA:note>\n", out);
        }
        for (int k = 0; k < r.m_names->GetCount(); ++k) {
            std::fputs("\t\t<AA:names>", out);
            PutEscaped(r.m_names->Item(k), out);
            std::fputs("</AA:names>\n", out);
        }
        for (int k = 0; k < r.m_tones->GetCount(); ++k)
            std::fprintf(out, "\t\t<AA:tones>%s</AA:tones>\n", ShadeToString(r.m_tones->Item(k)));
        for (int k = 0; k < r.m_points->GetCount(); ++k) point("points", *r.m_points->Item(k));
        std::fputs("\t\t<AA:first>", out);
        PutEscaped(r.m_pair->m_first, out);
        std::fputs("</AA:first>\n", out);
        if (r.m_pair->m_hasSecond) std::fprintf(out, "\t\t<AA:second>%d</AA:second>\n", r.m_pair->m_second);
        std::fputs("\t</AA:record>\n", out);
    }
    std::fputs("</AA:records>\n", out);
    std::fclose(out);
    std::free(buffer);
    return size;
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
            {"fprintf writer (by hand)", [&] { return WriteByFprintf(*in.set) == in.xml.GetLength(); }},
            {"ToXmlStream UTF-8", [&] { return in.set->ToXmlStream(true, true, XmlEncoding_UTF8).GetLength() > 0; }},
            {"fprintf writer non-ASCII", [&] { return WriteByFprintf(*in.unicode) > 0; }},
            {"ToXmlStream UTF-8 non-ASCII",
             [&] { return in.unicode->ToXmlStream(true, true, XmlEncoding_UTF8).GetLength() > 0; }},
            {"ToXmlStream UTF-16 non-ASCII",
             [&] { return in.unicode->ToXmlStream(true, true, XmlEncoding_UTF16).GetLength() > 0; }},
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
