// bv_model_stages_bench [SIZES...]: for each size N (default 1000, 5000) builds a model of
// N element classes in two namespaces with repeated names, each referring to a sequence
// group (folded in), a text-only element class (made a string) and a wildcard, with the
// classes in derivation chains 50 deep; then times each model stage on it. It also reads a
// generated schema of N complex types (extension chains, repeated local names, an import)
// and times the read to each stop point, so the stages' share of a read shows.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "parser/xsd/model_stages.h"
#include "parser/xsd/parser.h"
#include "schema/model/attribute_any.h"
#include "schema/model/attribute_class.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/namespace_col.h"
#include "schema/model/schema.h"

namespace {

using namespace bv;
using namespace bv::schema;
using com::Ptr;

// Measures the model stages in two ways: one after another on a model built in memory, and as part
// of reading a generated schema. In the first table the stages share one model per size, so each
// works on what the one before it left and their order matters. In the second, WriteSchema
// produces the files and each stop point gets a new parser and a full read. Each figure comes from
// a single timed call, with no repeats to even out disturbance.
double Ms(const std::function<void()>& f) {
    const auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

Ptr<CSchema> BuildModel(int n) {
    auto model = com::MakePtr<CSchema>();
    Ptr<INamespace> ns[2];
    for (int k = 0; k < 2; ++k) {
        ns[k] = model->Namespaces()->Add();
        ns[k]->SetSchemaNamespace("urn:ns" + std::to_string(k));
    }
    // Adds a sequence class to the model in namespace k. Just the element classes get an element
    // name; the groups go without one.
    auto cls = [&](const std::string& name, int k, bool element) {
        Ptr<IDefClass> c = model->Classes()->Add();
        c->SetName(name);
        c->SetNamespace(ns[k]);
        c->SetType(Type_SEQUENCE);
        c->SetIsElement(element ? VARIANT_TRUE : VARIANT_FALSE);
        if (element) c->SetElementName(name);
        return c;
    };
    // Gives the owner a mandatory element attribute whose type is the class passed as the last
    // argument.
    auto ref = [](const Ptr<IDefClass>& owner, const std::string& name, const Ptr<IDefClass>& to) {
        Ptr<IAttributeClass> a(new CAttributeClass());
        a->SetName(name);
        a->SetAttributeType(AttributeType_ELEMENT);
        a->SetCardinality(Cardinality_MANDATORY);
        a->SetClassDefinition(to);
        owner->Attributes()->Add(a);
    };
    Ptr<IDefClass> prev;
    for (int i = 0; i < n; ++i) {
        // Neighbours share a name across the two namespaces: i = 0 and i = 1 both give T0, in
        // urn:ns0 and urn:ns1, and i = 2 and i = 3 give T1.
        const int k = i % 2;
        const std::string name = "T" + std::to_string(i / 2);  // each name in both namespaces
        auto c = cls(name, k, true);
        // Starts a new chain at 0, 50, 100 and so on; the others derive from the class before
        // them, which lies in the other namespace. The link is entered on both sides, as base and
        // as derived class.
        if (i % 50 != 0 && prev) {
            c->BaseClasses()->AddItem(prev);
            prev->DerivedClasses()->AddItem(c);
        }
        prev = c;
        // Each round adds four classes, this group, a text class, an owner and the T class itself,
        // so n = 1000 gives 4000. The underscore in the helpers' names is what main later tells
        // them apart by.
        auto g = cls(name + "_Seq", k, false);
        for (const char* m : {"a", "b"}) {
            Ptr<IAttributePrimitive> p(new CAttributePrimitive());
            p->SetName(m);
            p->SetAttributeType(AttributeType_ELEMENT);
            p->SetMinOccurs("1");
            g->Attributes()->Add(p);
        }
        auto text = cls(name + "_Text", k, true);
        text->SetAllowText(VARIANT_TRUE);
        auto owner = cls(name + "_Owner", k, true);
        // The owner holds the group, the text class and the wildcard, and the T class reaches all
        // three through its single reference to the owner.
        ref(owner, "Seq", g);
        ref(owner, "Text", text);
        ref(c, "Owner", owner);
        Ptr<IAttribute> any(new CAttributeAny());
        any->SetAttributeType(AttributeType_ELEMENT);
        any->SetMinOccurs("1");
        any->SetCardinality(Cardinality_MANDATORY);
        owner->Attributes()->Add(any);
    }
    return model;
}

std::string WriteSchema(const std::filesystem::path& dir, int n) {
    const auto imported = dir / ("imp_" + std::to_string(n) + ".xsd");
    // The unnamed stream closes at the end of the statement, so the imported file is complete
    // before a schema refers to it.
    std::ofstream(imported) << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" targetNamespace=\"urn:imp\">"
                               "<xs:complexType name=\"Shared\"><xs:sequence><xs:element name=\"x\" "
                               "type=\"xs:string\"/></xs:sequence></xs:complexType></xs:schema>\n";
    const auto path = dir / ("stages_" + std::to_string(n) + ".xsd");
    std::ofstream out(path);
    // The import gives a bare file name, so both files have to lie in the same directory.
    out << "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:b=\"urn:bench\" xmlns:i=\"urn:imp\" "
           "targetNamespace=\"urn:bench\" elementFormDefault=\"qualified\">\n"
        << "<xs:import namespace=\"urn:imp\" schemaLocation=\"" << imported.filename().string() << "\"/>\n";
    for (int i = 0; i < n; ++i) {
        const std::string s = std::to_string(i);
        out << "<xs:element name=\"E" << s << "\" type=\"b:T" << s << "\"/>\n<xs:complexType name=\"T" << s << "\">";
        // T0 and T20 start chains, while T19 extends T18. The closing tags further down depend on
        // the same flag, or the XML would not be well formed.
        const bool extends = i % 20 != 0;  // chains 20 deep (the cache grows fast on longer ones)
        if (extends) out << "<xs:complexContent><xs:extension base=\"b:T" << i - 1 << "\">";
        // Besides a plain string, each type has a local element with an unnamed type, whose child
        // is called v throughout, and an optional element of the imported type.
        out << "<xs:sequence><xs:element name=\"item" << s << "\" type=\"xs:string\"/>"
            << "<xs:element name=\"local" << s << "\"><xs:complexType><xs:sequence><xs:element name=\"v\" "
            << "type=\"xs:int\"/></xs:sequence></xs:complexType></xs:element>"
            << "<xs:element name=\"s" << s << "\" type=\"i:Shared\" minOccurs=\"0\"/></xs:sequence>";
        if (extends) out << "</xs:extension></xs:complexContent>";
        out << "</xs:complexType>\n";
    }
    out << "</xs:schema>\n";
    // The stream is closed on return, so the caller gets the path of a finished file.
    return path.string();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    // An argument that is not a number becomes 0 and gives a row for an empty model.
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {1000, 5000};
    std::printf("model stages on a built model (ms)\n%8s %8s %12s %12s %10s %10s %8s\n", "types", "classes",
                "compaction", "post-proc", "sort", "checks", "kept");
    for (int n : sizes) {
        auto model = BuildModel(n);
        // Counted before the stages run, to stand beside the last column, which is counted after
        // them.
        const int32_t classes = model->Classes()->Count();
        parser::ElementFilter filter;
        // Puts just the T classes into the filter: the groups are not elements, and the text and
        // owner classes have an underscore in their names. The key includes the namespace because
        // T0 exists in both.
        for (const Ptr<IDefClass> c : model->Classes()->Items())
            if (c->IsElement() && c->Name().str().find('_') == std::string::npos)
                filter.Add(parser::ElementKey(c->Namespace()->SchemaNamespace().str(), c->ElementName().str()));
        const double compact = Ms([&] { parser::CompactClasses(model, filter, 1); });
        const double post = Ms([&] { parser::PostProcess(model); });
        const double sort = Ms([&] { parser::SortClasses(model->Classes()); });
        const double checks = Ms([&] { parser::RunConsistencyChecks(model); });
        std::printf("%8d %8d %12.1f %12.1f %10.1f %10.1f %8d\n", n, classes, compact, post, sort, checks,
                    model->Classes()->Count());
    }

    const auto dir = std::filesystem::temp_directory_path() / "bv_model_stages_bench";
    std::filesystem::create_directories(dir);
    std::printf("\nread of a generated schema to each stop point (ms)\n%8s %10s %12s %10s %10s %10s\n", "types",
                "pass2", "compaction", "pass3", "sort", "checks");
    for (int n : sizes) {
        const std::string file = WriteSchema(dir, n);
        std::printf("%8d", n);
        // Each column is the time of a complete read up to that stop, so the share of one stage is
        // the difference from the column before: 300 ms and then 340 ms means about 40 ms.
        for (auto stop : {parser::XsdStop::Pass2, parser::XsdStop::Compaction, parser::XsdStop::Pass3,
                          parser::XsdStop::Sort, parser::XsdStop::Checks}) {
            const double ms = Ms([&] {
                // A new parser for each stop, so nothing read for one column can shorten the next;
                // creating and releasing it is part of the time.
                auto p = com::MakePtr<parser::Parser>();
                p->ParseXSD(file, "Bench", "", LanguageType_CPP, "", false, nullptr, ColMappingType_Original,
                            parser::XsdReadOptions{stop});
            });
            std::printf(" %10.1f", ms);
        }
        std::printf("\n");
    }
    // Takes the generated schemas away together with their directory, once all sizes have been
    // read.
    std::filesystem::remove_all(dir);
    return 0;
}
