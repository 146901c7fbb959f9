// Prints the figures of the mapping editor on a large generated model; no targets are
// checked here (see the closing note of the issue for the figures and the targets).
#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_timing.h"
#include "platform/ui/headless_tree_view.h"
#include "platform/ui/qt/tree_binding.h"
#include "schema/model/attribute_col.h"
#include "schema/model/attribute_primitive.h"
#include "schema/model/def_class.h"
#include "schema/model/def_class_col.h"
#include "schema/model/schema.h"
#include "wizard/app/core/mapping/mapping_editor.h"
#include "wizard/app/core/mapping/mapping_tree.h"

using namespace bv;

namespace {

// Answers without a user: a message box returns 1 at once and the folder dialog gives back its
// last argument, so no modal window can stall a timed call.
class QuietContext : public wizard::WizardContext {
public:
    int MessageBox(const std::string&, int, const std::string&, int) override { return 1; }
    void ShowHelp(int) override {}
    void OpenWebAddress(const std::string&) override {}
    std::string BrowseForFolder(intptr_t, const std::string&, const std::string& s) override { return s; }
    std::string ProgramFolder() const override { return "."; }
    // _Exit ends the process at once, without running destructors or atexit handlers, so the Qt
    // objects on main's stack are not torn down on this path.
    void Terminate(int status) override { std::_Exit(status); }
};

// Class 3 becomes Type3, mapped to CType3 and CType3Col; its attributes are field0, field1 and so
// on, the same names in every class. The lower-case "field" occurs in the attributes' texts
// (Getfield0, m_field0, "The field0 of Type3") but in none of the classes' own, so the replacement
// timed below finds its hits in the attributes.
com::Ptr<schema::CSchema> MakeModel(int classes, int attributes) {
    com::Ptr<schema::CSchema> s(new schema::CSchema());
    s->SetTargetLanguage(schema::LanguageType_CPP);
    for (int c = 0; c < classes; ++c) {
        com::Ptr<schema::IDefClass> cls = s->Classes()->Add();
        const std::string n = "Type" + std::to_string(c);
        cls->SetName(n);
        cls->SetMappedClassName("C" + n);
        cls->SetMappedClassColName("C" + n + "Col");
        cls->SetDescription("The description of " + n);
        for (int a = 0; a < attributes; ++a) {
            com::Ptr<schema::CAttributePrimitive> at(new schema::CAttributePrimitive());
            const std::string an = "field" + std::to_string(a);
            at->SetName(an);
            at->SetDataType(schema::DataType_string);
            at->SetMappedGetterName("Get" + an);
            at->SetMappedSetterName("Set" + an);
            at->SetMappedIsValidName("IsValid" + an);
            at->SetMappedSetValidName("SetValid" + an);
            at->SetMappedMemberName("m_" + an);
            at->SetMappedIsValidMember("m_isValid" + an);
            at->SetMappedDisplayName(an);
            at->SetDescription("The " + an + " of " + n);
            cls->Attributes()->Add(at);
        }
    }
    return s;
}

// Reads the clock itself, so the call has to follow the measured work directly; anything placed
// between the two is counted.
double Ms(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// The same replacement as Replace All, through the model's C++ interfaces.
void DirectWalk(const com::Ptr<schema::CSchema>& s, const std::string& find, const std::string& repl) {
    using wizard::mapping::ReplaceText;
    // Unwraps the text, replaces in it and wraps the result again. The setters run whether or not
    // anything matched, so the walk always pays for the namespace prefix, 4 texts per class and 10
    // per attribute: 104 per class with 10 attributes.
    auto fix = [&](const com::NullableString& v) { return com::NullableString(ReplaceText(v.str(), find, repl, true)); };
    s->SetNamespacePrefix(fix(s->NamespacePrefix()));
    // Only the mapped names and the descriptive texts are rewritten. The Name of a class or
    // attribute is left alone.
    for (const auto& c : s->Classes()->Items()) {
        c->SetMappedClassName(fix(c->MappedClassName()));
        c->SetMappedClassColName(fix(c->MappedClassColName()));
        c->SetDescription(fix(c->Description()));
        c->SetRemarks(fix(c->Remarks()));
        for (const auto& a : c->Attributes()->Items()) {
            a->SetMappedGetterName(fix(a->MappedGetterName()));
            a->SetMappedSetterName(fix(a->MappedSetterName()));
            a->SetMappedIsValidName(fix(a->MappedIsValidName()));
            a->SetMappedSetValidName(fix(a->MappedSetValidName()));
            a->SetDescription(fix(a->Description()));
            a->SetRemarks(fix(a->Remarks()));
            a->SetMappedMemberName(fix(a->MappedMemberName()));
            a->SetMappedIsValidMember(fix(a->MappedIsValidMember()));
            a->SetDefaultValue(fix(a->DefaultValue()));
            a->SetMappedDisplayName(fix(a->MappedDisplayName()));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const int classes = argc > 1 ? std::atoi(argv[1]) : 10000;
    // With the default of 10,000 classes this makes 100,000 attributes.
    const int attributes = 10;
    com::Ptr<schema::CSchema> model = MakeModel(classes, attributes);
    QuietContext ctx;

    com::Ptr<ui::HeadlessTreeView> tree(new ui::HeadlessTreeView());
    wizard::mapping::MappingEditor editor(ctx, tree);
    editor.SetMappingSchema(model);
    auto t = std::chrono::steady_clock::now();
    editor.Load();
    // Taken before the printf, so that counting the nodes and index entries is not part of the
    // figure.
    const double load = Ms(t);
    std::printf("model: %d classes x %d attributes, %ld nodes, %d index entries of %zu bytes\n", classes, attributes,
                tree->Count(), editor.Index().Count(), sizeof(wizard::mapping::SearchItem));
    std::printf("tree and index build (Load): %.1f ms\n", load);

    {
        size_t total = 0;
        t = std::chrono::steady_clock::now();
        // The sizes are summed and printed so that the reads have a visible result and cannot be
        // dropped by the optimiser.
        for (const auto& it : editor.Index().Items()) total += it.Value().size();
        std::printf("reading every entry's value: %.1f ms (%zu bytes)\n", Ms(t), total);

    }
    // Occurs in no text of the model, so the search cannot stop early at a hit.
    editor.findText = "no such text anywhere";
    t = std::chrono::steady_clock::now();
    const bool found = editor.FindNext();
    std::printf("Find Next without a hit: %.1f ms (found %d)\n", Ms(t), found);

    // Replace All and the walk take turns (one renames, the other renames back), so both
    // see the same texts; the best of three of each.
    editor.replaceText = "Field";
    // Matching case is what tells "field" from "Field". The two turns rely on it: a text already
    // renamed must not count as a hit for the old spelling.
    editor.matchCase = true;
    double replaceAll = 1e300, walk = 1e300;
    for (int r = 0; r < 3; ++r) {
        editor.findText = "field";
        editor.replaceText = "Field";
        replaceAll = std::min(replaceAll, bench::BestMs(1, [&] { editor.ReplaceAll(); }));
        // Undoes the replacement: Getfield0 has become GetField0 and now turns back. Without this
        // the next round's search for "field" would miss these texts and time a cheaper pass.
        walk = std::min(walk, bench::BestMs(1, [&] { DirectWalk(model, "Field", "field"); }));
    }
    std::printf("Replace All: %.1f ms; the same walk without dispatch: %.1f ms; ratio %.2f\n", replaceAll, walk,
                replaceAll / walk);

    // The Qt tree: through the binding, and directly.
    QList<QIcon> icons;
    // Hues 0, 60 up to 300, all within the HSV range of 0 to 359, give six distinct icons.
    for (int i = 0; i < 6; ++i) {
        QPixmap pix(16, 16);
        pix.fill(QColor::fromHsv(i * 60, 200, 200));
        icons << QIcon(pix);
    }
    // The model tree alone, then a binding over it, then both at once.
    com::Ptr<ui::HeadlessTreeView> tree2(new ui::HeadlessTreeView());
    t = std::chrono::steady_clock::now();
    // No widget is attached here, so this is the cost of the model tree alone. The filled tree2 is
    // then the input of the next measurement.
    wizard::mapping::BuildMappingTree(*tree2, model);
    const double modelOnly = Ms(t);
    double bindingOnly, both;
    {
        // The block ends the widget's life after the clock has been read, so its teardown is in no
        // figure. The binding is declared later and therefore goes first, while its widget still
        // exists.
        QTreeWidget bound;
        t = std::chrono::steady_clock::now();
        ui::qt::TreeWidgetBinding binding(tree2, &bound, icons);
        bindingOnly = Ms(t);
    }
    {
        QTreeWidget bound;
        com::Ptr<ui::HeadlessTreeView> tree3(new ui::HeadlessTreeView());
        t = std::chrono::steady_clock::now();
        // The reverse of the case above: the binding is made over an empty tree, and the nodes are
        // added while it is attached.
        ui::qt::TreeWidgetBinding binding(tree3, &bound, icons);
        wizard::mapping::BuildMappingTree(*tree3, model);
        both = Ms(t);
    }
    QTreeWidget direct;
    direct.setHeaderHidden(true);
    t = std::chrono::steady_clock::now();
    // The raw pointers need no delete: addTopLevelItem and addChild pass ownership to the tree or
    // the parent item.
    auto* root = new QTreeWidgetItem(QStringList{"Schema"});
    root->setIcon(0, icons[0]);
    direct.addTopLevelItem(root);
    for (const auto& c : model->Classes()->Items()) {
        auto* ci = new QTreeWidgetItem(QStringList{QString::fromStdString(c->Name().str())});
        ci->setIcon(0, icons[2]);
        // A bare pointer that holds no reference. It stays valid because `model` is declared
        // before the widget and outlives it.
        ci->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(c.get())));
        // Attached before its own children are added, so each attribute item goes into a tree that
        // the widget already shows as its own, one insertion at a time.
        root->addChild(ci);
        for (const auto& a : c->Attributes()->Items()) {
            auto* ai = new QTreeWidgetItem(QStringList{QString::fromStdString(a->Name().str())});
            ai->setIcon(0, icons[1]);
            ai->setData(0, Qt::UserRole, QVariant::fromValue(static_cast<void*>(a.get())));
            ci->addChild(ai);
        }
    }
    const double directMs = Ms(t);
    // Both ratios are against the direct fill: 150 ms against 100 ms prints 1.50.
    std::printf("Qt tree: binding over the built model %.1f ms (ratio %.2f); model tree alone %.1f ms; "
                "model and binding together %.1f ms (ratio %.2f); QTreeWidget directly %.1f ms\n",
                bindingOnly, bindingOnly / directMs, modelOnly, both, both / directMs, directMs);
    return 0;
}
