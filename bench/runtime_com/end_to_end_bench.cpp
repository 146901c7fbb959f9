// The paths every user of the COM runtime takes, end to end, on a markup-dense document of
// fixture records made by the C++ runtime's benchmark generator: FromXml (DOM load, then
// binding through the descriptors into fixture classes of the same record shape), ToXml and
// ToXmlStream (UTF-8); beside the DOM load alone and the C++ runtime's generated-style
// classes on the same document.
//
// Every case runs in a fresh process (the driver executes itself again with "--case"): the
// process reads the document from a file, prepares what the case needs (the objects to
// write), then brings its peak resident size down to the current one and runs the case.
// "peak+" is the growth of the peak over what was resident before the case; "peak" is the
// whole process at its peak, the document's text and the prepared objects included. Both
// come from /proc/self/status (VmHWM, VmRSS), which belong to the process's own image and
// not, as getrusage's maximum does, to whatever process it was forked from.
//
//   bench_runtime_com_e2e [MB ...]     (default: 10)
//   bench_runtime_com_e2e --document MB FILE      writes the document and prints its records
//   bench_runtime_com_e2e --case N FILE RECORDS RUNS   one case, as the driver runs it (for
//                                                       profiling: case 1 is FromXml)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

#include "bench/runtime_com/fresh_process.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "runtime/com/collections/primitive_collections.h"
#include "runtime/com/engine/testing/fixture_class.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/cpp/core/tests/fixture_classes.h"

using namespace BvXmlComLib5;
using namespace BvXmlComLib5::testing;
using bv::com::Variant;

namespace {

constexpr const char* kNs = "urn:fx";

// The record shape of the C++ fixtures, registered as generated VB6 code would: a point
// (attributes x and y), a pseudo-element pair, a record (attributes, short primitive
// children, an enumeration, a mandatory and an optional point, a string collection, a
// collection of shades kept as their texts, a point collection, the pair) and the set.
struct RecordModel {
    bv::com::Ptr<FixtureFactory> factory =
        bv::com::MakePtr<FixtureFactory>(std::vector<std::string>{"red", "green", "blue"});
    std::shared_ptr<FixtureType> point, pair, record, set;

    static Variant StringCol(const char* name) {
        auto col = bv::com::MakePtr<stringCol>();
        col->InitCollection(name, kNs, 0, -1, "", -1, -1, "", "", "", "", -1, WhitespaceRule_Preserve, "");
        return Variant(col);
    }
    void Common(ClassInfo& c, const char* name, XmlElementType type = XmlElementType::Element) {
        c.SetElementName(name);
        c.SetElementNamespaceURI(kNs);
        c.SetElementType(type);
        c.SetClassFactory(factory);
    }
    static void Int(ClassInfo& c, const char* name, const char* property, const char* isValid) {
        c.AddAttrPrimitive(name, "", property, isValid, *isValid != 0, "4", "", "0", "", -1, -1, "", "", "", "", -1);
    }
    Variant NamedPoint(const std::string& name) const {
        auto p = point->New();
        p->PrivateSetElementName(name);
        return Variant(p);
    }

    RecordModel() {
        point = FixtureType::Declare("Point", {FixtureType::Value("X", int32_t{0}), FixtureType::Value("Y", int32_t{0}),
                                               FixtureType::Value("YIsValid", false)},
                                     [&](ClassInfo& c) {
                                         Common(c, "point");
                                         Int(c, "x", "X", "");
                                         Int(c, "y", "Y", "YIsValid");
                                     });
        pair = FixtureType::Declare(
            "Pair",
            {FixtureType::Value("First", std::string()), FixtureType::Value("Second", int32_t{0}),
             FixtureType::Value("SecondIsValid", false), FixtureType::Value("Kind", std::string()),
             FixtureType::Value("KindIsValid", false)},
            [&](ClassInfo& c) {
                Common(c, "pair", XmlElementType::PseudoElement);
                c.AddAttrPrimitive("kind", "", "Kind", "KindIsValid", true, "22", "", "1", "", -1, -1, "", "", "", "",
                                   -1);
                c.AddElmSeqPrimMnd("first", kNs, "First", type_string, "", WhitespaceRule_Preserve, "", -1, -1, "", "",
                                   "", "", -1);
                c.AddElmSeqPrimOpt("second", kNs, "Second", "SecondIsValid", type_i4, "", WhitespaceRule_Collapse, "",
                                   -1, -1, "", "", "", "", -1);
            });
        auto pointType = point;
        record = FixtureType::Declare(
            "Record",
            {FixtureType::Value("Id", int32_t{0}), FixtureType::Value("Shade", int32_t{0}),
             FixtureType::Value("ShadeIsValid", false), FixtureType::Value("Name", std::string()),
             FixtureType::Value("Tone", int32_t{0}),
             {"Origin", [this] { return NamedPoint("origin"); }},
             {"Extra", [] { return Variant(bv::com::Ptr<bv::com::Dispatch>()); }},
             FixtureType::Value("Note", std::string()), FixtureType::Value("NoteIsValid", false),
             {"Names", [] { return StringCol("names"); }},
             {"Tones", [] { return StringCol("tones"); }},
             {"Points",
              [pointType] {
                  return Variant(bv::com::MakePtr<FixtureClassCol>(
                      [pointType](const bv::xml::Node& e) {
                          auto p = pointType->New();
                          p->PrivateSetElementName(e.baseName());
                          return bv::com::Ptr<bv::com::Dispatch>(p);
                      },
                      "points", kNs, 0, -1));
              }},
             {"Pair", [this] { return Variant(pair->New()); }}},
            [&](ClassInfo& c) {
                Common(c, "record");
                Int(c, "id", "Id", "");
                c.AddAttrEnum("shade", "", "Shade", "ShadeIsValid", true, "ShadeToString", "ShadeFromString");
                c.AddElmSeqPrimMnd("name", kNs, "Name", type_string, "", WhitespaceRule_Preserve, "", -1, -1, "", "",
                                   "", "", -1);
                c.AddElmSeqEnumMnd("tone", kNs, "Tone", "ShadeToString", "ShadeFromString");
                c.AddElmSeqClsMnd("origin", kNs, "Origin", XmlElementType::Element, false);
                c.AddElmSeqClsOpt("extra", kNs, "Extra", XmlElementType::Element, 1);
                c.AddElmSeqPrimOpt("note", kNs, "Note", "NoteIsValid", type_string, "", WhitespaceRule_Preserve, "",
                                   -1, -1, "", "", "", "", -1);
                c.AddElmSeqPrimCol("names", kNs, "Names");
                c.AddElmSeqPrimCol("tones", kNs, "Tones");
                c.AddElmSeqClsCol("points", kNs, "Points", XmlElementType::Element);
                c.AddElmSeqClsMnd("pair", kNs, "Pair", XmlElementType::PseudoElement, true);
            });
        auto recordType = record;
        set = FixtureType::Declare(
            "RecordSet",
            {{"Records",
              [recordType] {
                  return Variant(bv::com::MakePtr<FixtureClassCol>(
                      [recordType](const bv::xml::Node&) { return bv::com::Ptr<bv::com::Dispatch>(recordType->New()); },
                      "record", kNs, 0, -1));
              }}},
            [&](ClassInfo& c) {
                Common(c, "records");
                c.AddElmSeqClsCol("record", kNs, "Records", XmlElementType::Element);
            });
        for (auto* t : {&point, &pair, &record, &set}) (*t)->recordsPresence = true;
        factory->AddClass(1, point);
    }
};

int32_t RecordCount(FixtureObject& set) { return dynamic_cast<FixtureClassCol&>(*set["Records"].objVal()).Count(); }

}  // namespace

namespace {

// The C++ generator: the size of a record from a sample gives the number of records.
std::string MakeDocument(int mb, int& records) {
    const int sample = 512;
    const std::uint32_t perRecord = BvFixtures::MakeSampleSet(sample)->ToXmlStream(false, true).GetLength() / sample;
    records = static_cast<int>((static_cast<std::uint64_t>(mb) << 20) / perRecord);
    const BvXmlLib5::CBinaryData bytes =
        BvFixtures::MakeSampleSet(records)->ToXmlStream(true, true, BvXmlLib5::XmlEncoding_UTF8);
    return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
}

const char* const kCases[] = {
    "DOM load alone",        "COM FromXml (load and bind)", "C++ FromXmlStream UTF-8",
    "COM ToXml",             "COM ToXmlStream UTF-8",       "C++ ToXmlStream UTF-8",
};

// One case in this (fresh) process: prepares, then measures `runs` runs.
int RunCase(int index, const std::string& file, int records, int runs) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RecordModel model;
    XmlObjectBaseHelperCls& helper = *Global::Current().XmlObjectBaseHelper();
    ContextPtr context;
    std::function<bool()> work;
    bv::com::Ptr<FixtureObject> comSet;
    CSmartPtr<BvFixtures::CRecordSet> cppSet;
    BvXmlLib5::CBinaryData bytes;
    switch (index) {
    case 0:
        work = [&] {
            auto doc = bv::xml::Document::Create();
            doc->setPreserveWhiteSpace(true);
            return doc->loadXML(text);
        };
        break;
    case 1:
        work = [&] {
            auto set = model.set->New();
            helper.FromXml(*set, text, context);
            return RecordCount(*set) == records;
        };
        break;
    case 2:
        // The C++ runtime reads bytes: the process holds those alone, as the others hold the text.
        bytes.SetBuffer(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<std::uint32_t>(text.size()));
        std::string().swap(text);
        work = [&] {
            CSmartPtr<BvFixtures::CRecordSet> set(new BvFixtures::CRecordSet());
            set->FromXmlStream(bytes);
            return set->m_records->GetCount() == records;
        };
        break;
    case 3:
    case 4:
        comSet = model.set->New();
        helper.FromXml(*comSet, text, context);
        if (RecordCount(*comSet) != records) return 1;
        if (index == 3)
            work = [&] { return !helper.ToXml(*comSet, true, XmlFormatting_Indented, EOLType_LF, context).empty(); };
        else
            work = [&] {
                return !helper.ToXmlStream(*comSet, true, XmlFormatting_Indented, XmlEncoding_UTF8, EOLType_LF, context)
                            .bytesVal()
                            .empty();
            };
        break;
    case 5:
        cppSet = BvFixtures::MakeSampleSet(records);
        work = [&] { return cppSet->ToXmlStream(true, true, BvXmlLib5::XmlEncoding_UTF8).GetLength() > 0; };
        break;
    default: return 1;
    }
    const bv::bench::FreshResult r = bv::bench::MeasureHere(work, runs);
    bv::bench::ReportToParent(r);
    return r.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The child: --case <index> <file> <records> <runs>.
    if (argc == 6 && std::strcmp(argv[1], "--case") == 0)
        return RunCase(std::atoi(argv[2]), argv[3], std::atoi(argv[4]), std::atoi(argv[5]));
    if (argc == 4 && std::strcmp(argv[1], "--document") == 0) {
        int records = 0;
        const std::string text = MakeDocument(std::atoi(argv[2]), records);
        std::ofstream(argv[3], std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        std::printf("%d\n", records);
        return 0;
    }
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10};
    bv::bench::PrintFreshHeader();
    for (int mb : sizes) {
        int records = 0;
        const std::string file = bv::bench::TempFileName("bench_runtime_com_e2e");
        {
            const std::string text = MakeDocument(mb, records);
            std::ofstream(file, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
            // The COM read must take every record before anything is measured.
            RecordModel model;
            auto set = model.set->New();
            ContextPtr context;
            Global::Current().XmlObjectBaseHelper()->FromXml(*set, text, context);
            if (RecordCount(*set) != records) {
                std::printf("the COM read took %d of %d records\n", RecordCount(*set), records);
                std::remove(file.c_str());
                return 1;
            }
        }
        std::ifstream probe(file, std::ios::binary | std::ios::ate);
        const double docMb = static_cast<double>(probe.tellg()) / 1048576.0;
        const int runs = 3;
        for (int c = 0; c < static_cast<int>(std::size(kCases)); ++c) {
            const std::vector<std::string> args = {"--case", std::to_string(c), file, std::to_string(records),
                                                   std::to_string(runs)};
            bv::bench::PrintFreshRow(kCases[c], mb, docMb, bv::bench::RunFresh(argv[0], args));
        }
        std::printf("(document %.1f MB of UTF-8 text, %d records)\n", docMb, records);
        std::remove(file.c_str());
    }
    return 0;
}
