// bv_script_bench: a JScript template of 10,000 lines that outputs text and expressions
// over a model-like object tree (classes with attribute collections), compiled by the
// template compiler and run by the script runner; and one 2 MB line of "<%= x %>" blocks
// compiled. Prints the times and the number of host calls the run made.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "codegen/script/script_runner.h"
#include "codegen/template/template_file.h"
#include "platform/script/script_control.h"
#include "platform/com/dispatch_impl.h"

namespace {

using namespace bv;
using Clock = std::chrono::steady_clock;

// Raised by each getter that the dispatch tables expose, and by nothing else. It is a plain long,
// so the getters have to run on one thread for the count to hold.
long g_hostCalls = 0;

class Attribute : public com::DispatchImpl<Attribute> {
public:
    static const com::DispatchTable<Attribute>& Table() {
        static const com::DispatchTable<Attribute> t = com::DispatchTable<Attribute>("AttributePrimitive")
                                                           .Get("Name", &Attribute::Name)
                                                           .Get("TypeName", &Attribute::TypeName_)
                                                           .Get("Cardinality", &Attribute::Cardinality);
        return t;
    }
    Attribute(std::string n, std::string t) : name_(std::move(n)), type_(std::move(t)) {}
    std::string Name() const { ++g_hostCalls; return name_; }
    std::string TypeName_() const { ++g_hostCalls; return type_; }
    int32_t Cardinality() const { ++g_hostCalls; return 3; }

private:
    std::string name_, type_;
};

// Collection with one-based indexes: Item(1) returns items[0], and i must lie between 1 and
// Count(). Item is the default member, so a script can write M.Classes(5) for M.Classes.Item(5).
template <class T>
class Col : public com::DispatchImpl<Col<T>> {
public:
    static const com::DispatchTable<Col>& Table() {
        static const com::DispatchTable<Col> t = com::DispatchTable<Col>("Col")
                                                     .Get("Item", &Col::Item)
                                                     .Get("Count", &Col::Count)
                                                     .Default("Item");
        return t;
    }
    com::Ptr<T> Item(int32_t i) const { ++g_hostCalls; return items[static_cast<size_t>(i - 1)]; }
    int32_t Count() const { ++g_hostCalls; return static_cast<int32_t>(items.size()); }
    // Public so that main can fill the collection directly, without going through the counted
    // getters.
    std::vector<com::Ptr<T>> items;
};

class DefClass : public com::DispatchImpl<DefClass> {
public:
    static const com::DispatchTable<DefClass>& Table() {
        static const com::DispatchTable<DefClass> t = com::DispatchTable<DefClass>("DefClass")
                                                          .Get("Name", &DefClass::Name)
                                                          .Get("Attributes", &DefClass::Attributes);
        return t;
    }
    explicit DefClass(std::string n) : name_(std::move(n)), attrs_(com::MakePtr<Col<Attribute>>()) {}
    std::string Name() const { ++g_hostCalls; return name_; }
    com::Ptr<Col<Attribute>> Attributes() const { ++g_hostCalls; return attrs_; }
    // Access for the C++ side that leaves the call count alone; scripts go through Attributes(),
    // which counts. Both lead to the same collection, created in the constructor.
    Col<Attribute>& attrs() { return *attrs_; }

private:
    std::string name_;
    com::Ptr<Col<Attribute>> attrs_;
};

class Schema : public com::DispatchImpl<Schema> {
public:
    static const com::DispatchTable<Schema>& Table() {
        static const com::DispatchTable<Schema> t =
            com::DispatchTable<Schema>("Schema").Get("Classes", &Schema::Classes);
        return t;
    }
    Schema() : classes_(com::MakePtr<Col<DefClass>>()) {}
    com::Ptr<Col<DefClass>> Classes() const { ++g_hostCalls; return classes_; }
    Col<DefClass>& classes() { return *classes_; }

private:
    com::Ptr<Col<DefClass>> classes_;
};

// Receives the runner's events. CompileScript hands over the script that main has already
// compiled, whatever template is asked for, which keeps compiling out of the measured run.
// OutputComplete keeps only the size of the text.
struct Owner : script::ScriptRunnerEvents {
    std::string script;
    size_t outputBytes = 0;
    void CompileScript(const std::string&, const std::string&, std::string& s, bool&, std::string&) override { s = script; }
    void OutputComplete(const std::string&, const std::string& text, std::string&) override { outputBytes += text.size(); }
};

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

}  // namespace

int main() {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array. The
    // variable shares its name with the tmpl namespace; that works because a name before :: is
    // looked up only among namespaces and types.
    char tmpl[] = "/tmp/bv_script_bench_XXXXXX";
    if (!::mkdtemp(tmpl)) return 1;
    const std::string dir = std::string(tmpl) + "/";

    // The model: 200 classes of 10 attributes.
    auto schema = com::MakePtr<Schema>();
    for (int c = 1; c <= 200; ++c) {
        auto cls = com::MakePtr<DefClass>("Class" + std::to_string(c));
        for (int a = 1; a <= 10; ++a)
            cls->attrs().items.push_back(com::MakePtr<Attribute>("attr" + std::to_string(a), "string"));
        schema->classes().items.push_back(cls);
    }

    // 10,000 template lines; each outputs text and three expressions over the model.
    {
        // The enclosing block matters: leaving it destroys the stream, which flushes and closes
        // the file before ParseFile reads it.
        std::ofstream out(dir + "Main.gen");
        out << "<% var M = Sys.Properties.Item('SchemaObject'); %>\n";
        for (int i = 0; i < 10000; ++i) {
            // Both indexes are one-based, as Col expects. i = 0 gives class 1 and attribute 1, i =
            // 205 gives class 6 and attribute 6, and i = 200 starts again at class 1. Changing the
            // size of the model means changing these moduli too.
            const int c = 1 + i % 200, a = 1 + i % 10;
            // The expressions mix the default member with an explicit Item call. If every member
            // access reaches its getter once, a line costs 3 + 5 + 5 = 13 model calls, or 130,000
            // for the whole template.
            out << "    // line " << i << ": <%= M.Classes(" << c << ").Name %>.<%= M.Classes(" << c
                << ").Attributes(" << a << ").Name %> as <%= M.Classes(" << c << ").Attributes.Item(" << a
                << ").TypeName %>\n";
        }
    }
    auto t0 = Clock::now();
    auto compiler = com::MakePtr<tmpl::TemplateFile>();
    compiler->SetTemplateDir(dir);
    compiler->SetLanguage(tmpl::lang_javascript);
    compiler->ParseFile("Main.gen", "MainSub", true, false);
    Owner owner;
    // Has to be set before RunScript, since CompileScript passes on this string. Joining the lines
    // counts as compile time, because t1 is taken afterwards.
    owner.script = compiler->AllLines()->AsString();
    auto t1 = Clock::now();

    auto runner = com::MakePtr<script::ScriptRunner>();
    runner->Events.Attach(&owner);
    runner->SetWorkspaceName("bench");
    runner->SetOutputPath(dir);
    runner->SetTemplatePath(dir);
    runner->SetLanguage("JavaScript");
    runner->PermProperties();
    auto props = com::MakePtr<script::PropertyMap>();
    // The key must match the name that the first template line looks up in Sys.Properties.
    props->Add("SchemaObject", com::Variant(schema));
    runner->SetConstProperties(props);
    // Taken after the runner is set up, so the run time covers RunScript alone.
    auto t2 = Clock::now();
    const auto error = runner->RunScript("Main.gen", "out.txt");
    auto t3 = Clock::now();
    // Detached before the error check, so that both ways out of main leave the runner without a
    // pointer to the local owner.
    runner->Events.Detach(&owner);
    if (error) {
        std::fprintf(stderr, "run failed: %s\n", error->ErrorText().c_str());
        return 1;
    }
    // Printed before the loop test below, so the count covers the template run only.
    std::printf("10,000-line template: compile %.3f s, run %.3f s (%ld model calls, plus the Sys.Output calls; %zu bytes out)\n",
                Seconds(t0, t1), Seconds(t2, t3), g_hostCalls, owner.outputBytes);

    // The cost of one host call: a script loop of property reads and method calls.
    {
        auto control = com::MakePtr<script::ScriptControl>();
        control->SetLanguage("JScript");
        control->SetTimeout(-1);
        control->AddObject("M", schema);
        // The two functions differ only in where the 200 comes from: c.Count returns the number of
        // classes, 200, and empty adds the literal. Both end at 200,000,000, so the difference in
        // time is the cost of the host reads. If the number of classes changes, the literal should
        // follow.
        control->AddCode("function loop(n) { var c = M.Classes, s = 0; for (var i = 0; i < n; i++) s += c.Count; return s; }\n"
                         "function empty(n) { var s = 0; for (var i = 0; i < n; i++) s += 200; return s; }");
        com::Variant n[] = {com::Variant(1000000)};
        // The counter still holds the calls of the template run, so the calls of this test are
        // taken as a difference. empty touches no host object and adds none.
        const long before = g_hostCalls;
        auto a = Clock::now();
        control->Run("loop", n);
        auto b = Clock::now();
        control->Run("empty", n);
        auto c = Clock::now();
        // Loop overhead is subtracted and the rest divided by the calls made: 0.30 s against 0.10
        // s over about 1,000,000 calls would give 200 ns.
        const double per = (Seconds(a, b) - Seconds(b, c)) / static_cast<double>(g_hostCalls - before) * 1e9;
        std::printf("host property read from JScript: %.0f ns per call (%ld calls)\n", per, g_hostCalls - before);
    }

    // One 2 MB line of expression blocks.
    {
        std::ofstream out(dir + "Long.gen");
        std::string line;
        // Each block is 8 characters, so the line reaches exactly 2,097,152 characters after
        // 262,144 blocks and fits the reserved space without growing.
        line.reserve(2 << 20);
        while (line.size() < (2u << 20)) line += "<%= x %>";
        out << line << "\n";
    }
    auto t4 = Clock::now();
    auto longCompiler = com::MakePtr<tmpl::TemplateFile>();
    longCompiler->SetTemplateDir(dir);
    longCompiler->SetLanguage(tmpl::lang_javascript);
    // This script is only compiled, never run, so x needs no definition.
    longCompiler->ParseFile("Long.gen", "MainSub", true, false);
    const size_t lines = static_cast<size_t>(longCompiler->AllLines()->Count());
    auto t5 = Clock::now();
    std::printf("one 2 MB line of <%%= x %%> blocks: compile %.3f s (%zu script lines)\n", Seconds(t4, t5), lines);

    // rmdir removes only an empty directory, so the template files are deleted first.
    std::remove((dir + "Main.gen").c_str());
    std::remove((dir + "Long.gen").c_str());
    ::rmdir(tmpl);
    return 0;
}
