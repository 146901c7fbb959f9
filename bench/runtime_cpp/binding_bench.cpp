// Binding through the generated-class driver and the descriptors beside a hand-written binder
// for the same classes, on a loaded markup-dense document of fixture records; and writing the
// objects through the driver beside hand-written writing through the same text writer.
#include <benchmark/benchmark.h>

#include <string>

#include "bvxmllib5/conversions.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_serialization_context.h"
#include "bvxmllib5/xml_text_writer.h"
#include "runtime/cpp/core/tests/fixture_classes.h"

using namespace BvXmlLib5;
using namespace BvFixtures;

namespace {

// Compares two ways of moving records between objects and XML: the generic driver, reached through
// Slots, and hand-written functions for the same classes. FixtureOf prepares one object set, its
// text and its parsed document per size, and the benchmarks share them. The binding benchmarks
// read the parsed document into a new set; the writing benchmarks send the shared set to a new
// writer. BM_CheckSameOutput is registered first and tests that both ways give the same text and
// equal objects, so a change to the fields or their order must reach both the hand-written binder
// and the hand-written writer.
constexpr auto kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;

// The content depends on i alone, so record i is the same for each size. Optional parts come and
// go at different intervals, which exercises both branches of the binders and writers: record 12
// has a shade, an extra point and a note, record 1 has none of them. WriteSet writes a value with
// an m_has flag only when the flag is set, so flag and value are assigned together.
CSmartPtr<CRecord> MakeRecord(int i) {
    CSmartPtr<CRecord> record(new CRecord());
    record->m_id = i;
    if (i % 3 == 0) {
        record->m_hasShade = true;
        record->m_shade = i % 3;
    }
    record->m_name = "Item " + std::to_string(i);
    // Dividing by 3 first changes the tone every third record: records 0 to 2 get 0, 3 to 5 get 1,
    // 6 to 8 get 2, then 0 again.
    record->m_tone = (i / 3) % 3;
    record->m_origin->m_x = i % 1000;
    record->m_origin->m_hasY = true;
    record->m_origin->m_y = -(i % 77);
    if (i % 4 == 0) {
        record->m_extra = new CPoint("extra");
        record->m_extra->m_x = i;
    }
    if (i % 2 == 0) {
        record->m_hasNote = true;
        record->m_note = "note " + std::to_string(i % 100);
    }
    record->m_names->Add("alpha");
    record->m_names->Add("beta" + std::to_string(i % 10));
    record->m_tones->Add(i % 3);
    for (int k = 0; k < 2; ++k) {
        CSmartPtr<CPoint> point(new CPoint());
        point->m_x = k;
        point->m_hasY = true;
        point->m_y = i % 50;
        record->m_points->Add(point);
    }
    record->m_pair->m_first = "p" + std::to_string(i % 9);
    record->m_pair->m_hasSecond = true;
    record->m_pair->m_second = i % 5;
    record->m_pair->m_hasKind = true;
    record->m_pair->m_kind = "k";
    return record;
}

// Used only for its two static functions, which pass the default context to the driver. Read asks
// the root for its first child, so the root must not be null.
struct Slots : CXmlObjectBase {
    static void Write(const CXmlObjectBase* object, CXmlWriter* writer) {
        CXmlObjectBase::ToXml_Int(object, writer, true, kNs, CXmlSerializationContext::GetDefaultContext(), false);
    }
    static void Read(CXmlObjectBase* object, CXmlElement* root) {
        CXmlObjectBase::FromXml_Int(object, root, root->GetFirstElement(), CXmlSerializationContext::GetDefaultContext());
    }
};

// A record set of about `mb` MB of text, its text and its loaded tree, made once per size.
struct Fixture {
    CSmartPtr<CRecordSet> set;
    std::string text;
    // A non-null pointer also marks the fixture as built. The document is kept until the process
    // ends.
    CXmlDocument* document = nullptr;
    int records = 0;
};

const Fixture& FixtureOf(int mb) {
    static Fixture fixtures[2];
    // Size 1 has its own slot, and any other size gets the second, which keeps the first size
    // built in it. The registered sizes 1 and 50 fit this; a third size would need a slot of its
    // own.
    Fixture& f = fixtures[mb == 1 ? 0 : 1];
    if (f.document != nullptr) return f;
    f.set = new CRecordSet();
    // The size of a record, from the first 256, gives the number of records.
    constexpr int kSample = 256;
    for (int i = 0; i < kSample; ++i) f.set->m_records->Add(MakeRecord(i));
    CXmlTextWriter sample;
    sample.SetFormat(true);
    Slots::Write(f.set, &sample);
    // The average includes a share of the root element's text, and later records have longer
    // numbers, so the final size is approximate. At 500 bytes a record, 1 MB would give 1048576 /
    // 500 = 2097 records.
    const std::size_t perRecord = sample.GetXml().size() / kSample;
    f.records = static_cast<int>((static_cast<std::size_t>(mb) << 20) / perRecord);
    for (int i = kSample; i < f.records; ++i) f.set->m_records->Add(MakeRecord(i));
    CXmlTextWriter writer;
    writer.SetFormat(true);
    Slots::Write(f.set, &writer);
    f.text = writer.GetXml();
    f.document = new CXmlDocument();
    f.document->LoadXml(f.text.c_str());
    return f;
}

// --- the hand-written binder: compares names, converts with CConversions, stores ---

bool Is(const CXmlElement* e, const char* name) {
    return e != nullptr && e->GetLocalName() == name && e->GetNamespaceURI() == kNs;
}

// Attributes are recognized by local name alone, and others are passed over. m_hasY is set only
// when y is present, and WritePoint relies on it to leave y out.
void BindPoint(CPoint* point, const CXmlElement* e) {
    point->OnBeforeFromXml();
    for (const CXmlAttribute* a : e->GetAttributes()) {
        if (a->GetLocalName() == "x")
            point->m_x = CConversions::i4FromString(a->GetValue(), kCollapse);
        else if (a->GetLocalName() == "y") {
            point->m_hasY = true;
            point->m_y = CConversions::i4FromString(a->GetValue(), kCollapse);
        }
    }
}

// Attributes may come in any order, but child elements are taken in one pass and in a fixed order.
// The cursor c moves on only after a match, so an absent optional element costs one failed test:
// in record 1, with no extra and no note, c already stands on names once origin is bound. An
// element that fits none of the tests would hold the cursor, and what follows it would stay
// unread.
void BindRecord(CRecord* r, const CXmlElement* e) {
    for (const CXmlAttribute* a : e->GetAttributes()) {
        const BvString& name = a->GetLocalName();
        if (name == "id")
            r->m_id = CConversions::i4FromString(a->GetValue(), kCollapse);
        else if (name == "shade") {
            r->m_hasShade = true;
            r->m_shade = ShadeFromString(a->GetValue().c_str());
        } else if (name == "kind") {
            // The kind attribute, like the first and second elements below, belongs to m_pair,
            // although the record element carries it directly and the pair has no element of its
            // own.
            r->m_pair->m_hasKind = true;
            r->m_pair->m_kind = a->GetValue();
        }
    }
    const CXmlElement* c = e->GetFirstElement();
    if (Is(c, "name")) r->m_name = c->GetText(), c = c->GetNextSiblingElement();
    if (Is(c, "tone")) r->m_tone = ShadeFromString(c->GetText().c_str()), c = c->GetNextSiblingElement();
    if (Is(c, "origin")) BindPoint(r->m_origin, c), c = c->GetNextSiblingElement();
    if (Is(c, "extra")) {
        r->m_extra = new CPoint("extra");
        BindPoint(r->m_extra, c);
        c = c->GetNextSiblingElement();
    }
    if (Is(c, "note")) r->m_hasNote = true, r->m_note = c->GetText(), c = c->GetNextSiblingElement();
    for (; Is(c, "names"); c = c->GetNextSiblingElement())
        r->m_names->Add(CConversions::stringFromString(c->GetText(), CWhitespaceUtils::WhitespaceRule_Preserve));
    for (; Is(c, "tones"); c = c->GetNextSiblingElement()) r->m_tones->Add(ShadeFromString(c->GetText().c_str()));
    for (; Is(c, "points"); c = c->GetNextSiblingElement()) {
        CSmartPtr<CPoint> point(new CPoint("points"));
        BindPoint(point, c);
        r->m_points->Add(point);
    }
    if (Is(c, "first")) r->m_pair->m_first = c->GetText(), c = c->GetNextSiblingElement();
    if (Is(c, "second"))
        r->m_pair->m_hasSecond = true, r->m_pair->m_second = CConversions::i4FromString(c->GetText(), kCollapse);
}

void BindSet(CRecordSet* set, const CXmlElement* root) {
    for (const CXmlElement* e = root->GetFirstElement(); e != nullptr; e = e->GetNextSiblingElement()) {
        if (!Is(e, "record")) continue;
        CSmartPtr<CRecord> record(new CRecord());
        BindRecord(record, e);
        set->m_records->Add(record);
    }
}

// --- the hand-written writer ---

void WritePoint(CXmlWriter* w, const CPoint* p, const char* name) {
    w->WriteStartElement(name, kNs);
    w->WriteAttributeNsString("x", "", CConversions::i4ToString(p->m_x));
    if (p->m_hasY) w->WriteAttributeNsString("y", "", CConversions::i4ToString(p->m_y));
    w->WriteEndElement();
}

void WriteText(CXmlWriter* w, const char* name, const BvString& text) {
    w->WriteStartElement(name, kNs);
    w->WriteString(text);
    w->WriteEndElement();
}

// Attributes and elements must come in the driver's order, since BM_CheckSameOutput compares the
// texts exactly. It is also the order in which BindRecord takes the elements.
void WriteSet(CXmlWriter* w, const CRecordSet* set) {
    w->WriteStartElement("records", kNs);
    for (CNode* n = set->m_records->GetFirstNode(); n != nullptr; n = n->next) {
        const auto* r = static_cast<const CRecord*>(static_cast<CXmlObjectBase*>(n->item));
        w->WriteStartElement("record", kNs);
        w->WriteAttributeNsString("id", "", CConversions::i4ToString(r->m_id));
        if (r->m_hasShade) w->WriteAttributeNsString("shade", "", ShadeToString(r->m_shade));
        if (r->m_pair->m_hasKind) w->WriteAttributeNsString("kind", "", r->m_pair->m_kind);
        WriteText(w, "name", r->m_name);
        WriteText(w, "tone", ShadeToString(r->m_tone));
        WritePoint(w, r->m_origin, "origin");
        // The extra point has no flag: a null pointer marks it as absent.
        if (r->m_extra != nullptr) WritePoint(w, r->m_extra, "extra");
        if (r->m_hasNote) WriteText(w, "note", r->m_note);
        for (std::int32_t i = 0; i < r->m_names->GetCount(); ++i) WriteText(w, "names", r->m_names->Item(i));
        for (std::int32_t i = 0; i < r->m_tones->GetCount(); ++i) WriteText(w, "tones", ShadeToString(r->m_tones->Item(i)));
        for (CNode* p = r->m_points->GetFirstNode(); p != nullptr; p = p->next)
            WritePoint(w, static_cast<const CPoint*>(static_cast<CXmlObjectBase*>(p->item)), "points");
        WriteText(w, "first", r->m_pair->m_first);
        if (r->m_pair->m_hasSecond) WriteText(w, "second", CConversions::i4ToString(r->m_pair->m_second));
        w->WriteEndElement();
    }
    w->WriteEndElement();
}

// Binding and writing both count the size of the XML text as the work of one pass, which makes
// their byte rates comparable.
void Report(benchmark::State& state, const Fixture& f) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(f.text.size()));
    state.counters["records"] = f.records;
}

void BM_BindDriver(benchmark::State& state) {
    const Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Created inside the loop, so building and freeing the objects is part of the time, here
        // and in BM_BindByHand.
        CSmartPtr<CRecordSet> set(new CRecordSet());
        Slots::Read(set, f.document->GetDocumentElement());
        if (set->m_records->GetCount() != f.records) state.SkipWithError("count");
    }
    Report(state, f);
}

void BM_BindByHand(benchmark::State& state) {
    const Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CSmartPtr<CRecordSet> set(new CRecordSet());
        BindSet(set, f.document->GetDocumentElement());
        if (set->m_records->GetCount() != f.records) state.SkipWithError("count");
    }
    Report(state, f);
}

void BM_WriteDriver(benchmark::State& state) {
    const Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CXmlTextWriter writer;
        writer.SetFormat(true);
        Slots::Write(f.set, &writer);
        // The finished text is not fetched; handing over the writer's address keeps the compiler
        // from treating the work as unused.
        benchmark::DoNotOptimize(&writer);
    }
    Report(state, f);
}

void BM_WriteByHand(benchmark::State& state) {
    const Fixture& f = FixtureOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CXmlTextWriter writer;
        writer.SetFormat(true);
        WriteSet(&writer, f.set);
        benchmark::DoNotOptimize(&writer);
    }
    Report(state, f);
}

// The hand-written writer must produce the driver's text, or the comparison is unfair.
void BM_CheckSameOutput(benchmark::State& state) {
    const Fixture& f = FixtureOf(1);
    CXmlTextWriter writer;
    writer.SetFormat(true);
    WriteSet(&writer, f.set);
    const bool same = writer.GetXml() == f.text;
    CSmartPtr<CRecordSet> byHand(new CRecordSet());
    BindSet(byHand, f.document->GetDocumentElement());
    CSmartPtr<CRecordSet> byDriver(new CRecordSet());
    Slots::Read(byDriver, f.document->GetDocumentElement());
    // Two comparisons link three sets: hand-bound equals driver-bound, and driver-bound equals the
    // set the text was written from. The second also covers the round trip through XML.
    const bool equal = byHand->Equals(*byDriver) && byDriver->Equals(*f.set);
    for (auto _ : state) benchmark::DoNotOptimize(same);
    if (!same) state.SkipWithError("the hand-written writer differs from the driver");
    if (!equal) state.SkipWithError("the hand-written binder differs from the driver");
}

}  // namespace

BENCHMARK(BM_CheckSameOutput)->Iterations(1);
// The argument is the text size in MB that FixtureOf receives. UseRealTime bases the iteration
// count and the rates on wall-clock time instead of CPU time.
BENCHMARK(BM_BindDriver)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BindByHand)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteDriver)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteByHand)->Arg(1)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
