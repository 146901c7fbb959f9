// The engine's small objects: Err, the instances of script classes and the procedure
// references GetRef makes.
#include "platform/script/vbscript/vb_evaluator.h"

#include "platform/com/conversions.h"

namespace bv::script::vbs {

using com::Variant;

// ---- the Err object

const com::DispatchTable<ErrObject>& ErrObject::Table() {
    // The table is a function-local static, built on the first call and shared by every ErrObject,
    // which is why its entries are member pointers and a lambda that takes the object as a
    // parameter. Raise is registered raw because it must tell an argument that was left out from
    // one that was given.
    static const com::DispatchTable<ErrObject> t =
        com::DispatchTable<ErrObject>("ErrObject")
            .Get("Number", &ErrObject::Number)
            .Put("Number", &ErrObject::SetNumber)
            .Get("Description", &ErrObject::Description)
            .Put("Description", &ErrObject::SetDescription)
            .Get("Source", &ErrObject::Source)
            .Put("Source", &ErrObject::SetSource)
            .Get("HelpFile", &ErrObject::HelpFile)
            .Put("HelpFile", &ErrObject::SetHelpFile)
            .Get("HelpContext", &ErrObject::HelpContext)
            .Put("HelpContext", &ErrObject::SetHelpContext)
            .Method("Clear", &ErrObject::Clear)
            .MethodRaw("Raise", [](ErrObject& self, std::span<Variant> args) {
                self.Raise(args);
                // Not reached, since Raise always leaves by an exception; the statement gives the
                // lambda its Variant result.
                return Variant();
            })
            .Default("Number");
    return t;
}

void ErrObject::Clear() {
    number_ = 0;
    helpContext_ = 0;
    description_.clear();
    source_.clear();
    helpFile_.clear();
}

void ErrObject::Raise(std::span<Variant> args) {
    if (args.empty() || args[0].IsMissing()) ThrowRuntime(com::vb::ArgumentNotOptional);
    const int32_t number = com::CLng(args[0]);
    // An argument counts as given only if it is present, not skipped and not Empty. For Err.Raise
    // 5, , "x", args[1] is missing, so the source falls back to kRuntimeSource while the
    // description is "x".
    auto given = [&](size_t i) { return i < args.size() && !args[i].IsMissing() && !args[i].IsEmpty(); };
    std::string source = given(1) ? com::CStr(args[1]) : std::string(kRuntimeSource);
    std::string description;
    if (given(2)) {
        description = com::CStr(args[2]);
    } else {
        std::string_view t = ErrorText(number);
        description = t.empty() ? "Unknown runtime error" : std::string(t);
    }
    // The help values go straight into the object because VbError carries only number, source and
    // description. Set leaves them alone, so they are still there after the error has been copied
    // in; Clear empties them.
    if (given(3)) helpFile_ = com::CStr(args[3]);
    if (given(4)) helpContext_ = com::CLng(args[4]);
    throw VbError(number, std::move(source), std::move(description));
}

void ErrObject::Set(const com::ComError& e) {
    number_ = e.number();
    source_ = e.source();
    description_ = e.description();
}

// ---- objects of script classes

VbInstance::VbInstance(std::shared_ptr<SharedCode> code, const ClassDef& cls)
    : fields(cls.fields.size()), code_(std::move(code)), cls_(cls) {}

// Called when the count reaches zero. Without a Class_Terminate, after it has run, or once the
// runtime is gone, the object is deleted at once. Otherwise terminated_ is set first, so that the
// next time the count reaches zero takes the delete branch and the handler runs at most once.
void VbInstance::LastReleased() const noexcept {
    if (terminated_ || !cls_.terminate || !code_->runtime) {
        delete this;
        return;
    }
    terminated_ = true;
    auto* self = const_cast<VbInstance*>(this);
    // Holds the object while the handler runs. Without this reference, script code that took and
    // dropped Me would bring the count back to zero and delete the object under the running
    // handler.
    AddRef();
    code_->runtime->Terminate(*self);
    Release();  // deletes the object unless Terminate kept a reference to it
}

VbInstance::~VbInstance() {
    // Releasing a field may destroy another object, whose fields would release the next:
    // a long linked list would recurse once per node. Objects destroyed while another
    // is being destroyed hand their fields to the outermost one, which lets them go in a
    // loop.
    static thread_local int destroying = 0;
    static thread_local std::vector<Variant> pending;
    if (destroying > 0) {
        // Objects and arrays are the values that can lead to further instances, so the others are
        // left to be destroyed with the vector.
        for (Variant& f : fields)
            if (f.IsObject() || f.IsArray()) pending.push_back(std::move(f));
        return;
    }
    ++destroying;
    fields.clear();
    // For a list A -> B -> C, clearing A destroys B, B parks its reference to C here, and the loop
    // releases C: the stack stays shallow however long the list is.
    while (!pending.empty()) {
        // Taken out of the vector before it is released, because releasing it at the end of the
        // round may push onto pending.
        Variant v = std::move(pending.back());
        pending.pop_back();
    }
    --destroying;
}

// An instance can outlive its engine, in which case code_->runtime is null and a call must fail as
// an error the caller can catch.
Runtime& VbInstance::Live() const {
    if (!code_->runtime) throw com::ComError(com::E_FAIL, kRuntimeSource, "The script engine of this object has been closed");
    return *code_->runtime;
}

Variant VbInstance::Invoke(std::string_view name, int kind, std::span<Variant> args) {
    // An empty name means the default member. A negative index stands both for a class without one
    // and for a name that was not found.
    int index = cls_.defaultMember;
    if (!name.empty()) {
        auto it = cls_.memberIndex.find(std::string(name));
        index = it == cls_.memberIndex.end() ? -1 : it->second;
    }
    if (index < 0) ThrowRuntime(com::vb::NoSuchMember, name.empty() ? std::string_view() : name);
    return Live().InvokeMember(*this, index, kind, args, false);
}

bool VbInstance::HasMember(std::string_view name) const {
    auto it = cls_.memberIndex.find(std::string(name));
    return it != cls_.memberIndex.end() && cls_.members[static_cast<size_t>(it->second)].isPublic;
}

int VbInstance::MemberKinds(std::string_view name) const {
    auto it = cls_.memberIndex.find(std::string(name));
    if (it == cls_.memberIndex.end()) return 0;
    const ClassMember& m = cls_.members[static_cast<size_t>(it->second)];
    if (!m.isPublic) return 0;
    // A public field can be read and assigned with or without Set. For procedures the flags add
    // up: a Property Get with a Property Let gives MemberGet | MemberLet.
    if (m.field >= 0) return MemberGet | MemberLet | MemberSet;
    return (m.method ? MemberMethod : 0) | (m.get ? MemberGet : 0) | (m.let ? MemberLet : 0) | (m.set ? MemberSet : 0);
}

std::vector<std::string> VbInstance::MemberNames() const {
    std::vector<std::string> names;
    for (const ClassMember& m : cls_.members)
        if (m.isPublic) names.push_back(m.name);
    return names;
}

// ---- procedure references (GetRef)

namespace {

// A script procedure as an object: its default member calls it (the arguments ByRef
// where the procedure says so, as for Run).
class ProcRefObject : public com::Dispatch {
public:
    // proc_ is a plain reference, so the procedure must outlive this object; code_ shares
    // ownership of the code and shows whether its runtime is still open.
    ProcRefObject(std::shared_ptr<SharedCode> code, Proc& proc) : code_(std::move(code)), proc_(proc) {}
    Variant Invoke(std::string_view name, int kind, std::span<Variant> args) override;
    bool HasMember(std::string_view name) const override { return name.empty(); }
    int MemberKinds(std::string_view name) const override { return name.empty() ? MemberMethod | MemberGet : 0; }
    std::string TypeName() const override { return "Object"; }

private:
    std::shared_ptr<SharedCode> code_;
    Proc& proc_;
};

Variant ProcRefObject::Invoke(std::string_view name, int, std::span<Variant> args) {
    if (!name.empty()) ThrowRuntime(com::vb::NoSuchMember, name);
    if (!code_->runtime) throw com::ComError(com::E_FAIL, kRuntimeSource, "The script engine of this object has been closed");
    std::vector<Arg> a(args.size());
    // Points at the caller's own slot instead of a copy, so that a ByRef parameter can write back
    // through it.
    for (size_t i = 0; i < args.size(); ++i) a[i].ref = &args[i];
    return eval::CallProc(*code_->runtime, proc_, nullptr, a);
}

}  // namespace

// An unknown name and a name that is not a procedure both raise InvalidProcedureCall.
Variant Runtime::ProcRef(const std::string& name) {
    GlobalEntry* g = FindGlobal(name);
    if (!g || g->kind != GlobalEntry::Procedure) com::ThrowVbError(com::vb::InvalidProcedureCall);
    return Variant(com::Ptr<com::Object>(com::MakePtr<ProcRefObject>(shared_, *g->proc)));
}

}  // namespace bv::script::vbs
