// Typed collections filled from repeated sibling elements beside a hand-written loop over
// the same elements, and a CElementCol walked by index and by iterator.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bvxmllib5/conversions.h"
#include "bvxmllib5/value_collections.h"
#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_element.h"
#include "bvxmllib5/xml_serialization_context.h"

using namespace BvXmlLib5;

namespace {

// Times reading XML into collections and walking a filled collection. Two fixtures, the parsed
// document in Siblings and the collection in Elements, are built on first use and then shared.
// Each case fetches its fixture before its timing loop, so the building is not timed. The reading
// cases start from the same first sibling and differ in what stores the values.
constexpr auto kCollapse = CWhitespaceUtils::WhitespaceRule_Collapse;
constexpr int kSiblings = 1000000;
constexpr int kElements = 100000;

// <r><v>0</v><v>1</v>...</r>, loaded once.
CXmlDocument& Siblings() {
    // The pointer is never deleted, so no large tree is torn down at exit and element pointers
    // taken from it stay valid for the whole run.
    static CXmlDocument* doc = [] {
        std::string xml = "<r>";
        // The values run from -1000 (i = 0) to 6998993 (i = 999999), so both signs occur and all
        // fit in 32 bits.
        for (int i = 0; i < kSiblings; ++i) xml += "<v>" + std::to_string(i * 7 - 1000) + "</v>";
        xml += "</r>";
        auto* d = new CXmlDocument;
        d->LoadXml(xml.c_str());
        return d;
    }();
    return *doc;
}

// Never instantiated: the derivation only lets Into call FromXml_Int from the scope of a derived
// class, where protected members are reachable too.
struct Read : CXmlObjectBase {
    static CXmlElement* Into(CXmlObjectBase* collection, CXmlElement* first) {
        return CXmlObjectBase::FromXml_Int(collection, nullptr, first, CXmlSerializationContext::GetDefaultContext());
    }
};

template <class Col>
void BM_ReadIntoCollection(benchmark::State& state) {
    CXmlElement* first = Siblings().GetDocumentElement()->GetFirstElement();
    for (auto _ : state) {
        // Every pass starts with an empty collection, so its construction and release are part of
        // the time. The name "v" is the tag that Siblings writes.
        CSmartPtr<Col> col(new Col("v", "", 0, -1, "", -1, -1, "", "", "", "", -1, kCollapse, nullptr));
        benchmark::DoNotOptimize(Read::Into(col, first));
        // A read that misses siblings is reported as an error, not as a fast result.
        if (col->GetCount() != kSiblings) state.SkipWithError("count");
    }
    state.SetItemsProcessed(state.iterations() * kSiblings);
}

void BM_HandLoop_i4(benchmark::State& state) {
    CXmlElement* first = Siblings().GetDocumentElement()->GetFirstElement();
    for (auto _ : state) {
        // Nothing is reserved, so the time includes the vector's reallocations as it grows.
        std::vector<std::int32_t> items;
        for (CXmlElement* e = first; e != nullptr; e = e->GetNextSiblingElement())
            items.push_back(CConversions::i4FromString(e->GetText(), kCollapse));
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kSiblings);
}

void BM_HandLoop_string(benchmark::State& state) {
    CXmlElement* first = Siblings().GetDocumentElement()->GetFirstElement();
    for (auto _ : state) {
        std::vector<BvString> items;
        for (CXmlElement* e = first; e != nullptr; e = e->GetNextSiblingElement())
            items.push_back(CConversions::stringFromString(e->GetText(), kCollapse));
        benchmark::DoNotOptimize(items.data());
    }
    state.SetItemsProcessed(state.iterations() * kSiblings);
}

CElementCol& Elements() {
    static CElementCol* col = [] {
        auto* c = new CElementCol("urn:e", "##any", "", 0, -1);
        // This reference is never released, which keeps the collection alive between cases
        // whatever smart pointers come and go.
        c->AddRef();
        for (int i = 0; i < kElements; ++i) c->Add("e");
        return c;
    }();
    return *col;
}

void BM_ElementColByIndex(benchmark::State& state) {
    CElementCol& col = Elements();
    for (auto _ : state) {
        // The count is read once per pass, whereas the iterator loop calls end() at every step.
        const std::int32_t n = col.GetCount();
        for (std::int32_t i = 0; i < n; ++i) {
            // A smart pointer is made and destroyed for each item, and that cost belongs to this
            // walk; the iterator walk takes only the raw pointer.
            CSmartPtr<CElement> e = col.Item(i);
            benchmark::DoNotOptimize(static_cast<CElement*>(e));
        }
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}

void BM_ElementColByIterator(benchmark::State& state) {
    CElementCol& col = Elements();
    for (auto _ : state) {
        for (auto it = col.begin(); it != col.end(); it++) benchmark::DoNotOptimize(it.operator->());
    }
    state.SetItemsProcessed(state.iterations() * kElements);
}

}  // namespace

BENCHMARK(BM_ReadIntoCollection<Ci4Col>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandLoop_i4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadIntoCollection<CstringCol>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HandLoop_string)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ElementColByIndex)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ElementColByIterator)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
