// DispatchImpl<T> and DispatchTable<T>: how a class becomes reachable through Dispatch.
// A class declares its members once, in a table next to it:
//
//   class Foo : public DispatchImpl<Foo> {
//   public:
//       static const DispatchTable<Foo>& Table() {
//           static const DispatchTable<Foo> t = DispatchTable<Foo>("Foo")
//               .Method("Add", &Foo::Add, Optional(1))
//               .Get("Count", &Foo::Count)
//               .Get("Name", &Foo::Name).Put("Name", &Foo::SetName)
//               .PutRef("Parent", &Foo::SetParent)
//               .Default("Item")
//               .Enum(&Foo::NewEnum);
//           return t;
//       }
//   };
//
// A derived class extends its base's table:
//   class Bar : public DispatchImpl<Bar, Foo> { ... DispatchTable<Bar>("Bar").Inherit(Foo::Table()) ... };
//
// An interface shared by several classes can have its own table over its virtual members
// (DispatchTable<IFoo>), which each class's table inherits.
//
// Table() must be public. Parameters may be bool, the integer kinds, enums, float, double,
// Currency, Date, std::string (by value or const&), Variant (by value or const&; a
// `Variant&` parameter is ByRef and writes back into the caller's argument), arrays and
// Ptr<T> (13 "Type mismatch" for an object that is not a T); results the same, or void.
// An overloaded member needs a static_cast to pick the overload.
//
// Names are looked up without regard to case through a hash built once per class. A class
// with members of its own making overrides Invoke/HasMember and falls back to the table;
// such a class gives no member numbers (MemberId), which would pass its own members by.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/dispatch_args.h"
#include "platform/com/dispatch_names.h"

namespace bv::com {

// 438 for `name` on an object of class `typeName`.
[[noreturn]] void ThrowNoSuchMember(std::string_view typeName, std::string_view name);

template <class T>
class DispatchTable {
public:
    // One adapter: the object and the arguments in source order (a put's value last).
    using Adapter = std::function<Variant(T&, std::span<Variant>)>;

    struct Member {
        std::string name;  // as declared
        Adapter method, get, let, set;
        // Parameters the get takes; -1 when not known (a get written over raw arguments).
        int getParams = -1;
    };

    explicit DispatchTable(std::string className) : className_(std::move(className)) {}

    // A method; called as a get too (VB's `x = obj.Method(...)`).
    template <class C, class R, class... Ps>
    DispatchTable& Method(std::string_view name, R (C::*fn)(Ps...), Defaults d = {}) {
        return Add(name, &Member::method, Wrap<R, Ps...>(fn, std::move(d)));
    }
    template <class C, class R, class... Ps>
    DispatchTable& Method(std::string_view name, R (C::*fn)(Ps...) const, Defaults d = {}) {
        return Add(name, &Member::method, Wrap<R, Ps...>(fn, std::move(d)));
    }
    // A property get (parameters are its index arguments); callable as a method too.
    template <class C, class R, class... Ps>
    DispatchTable& Get(std::string_view name, R (C::*fn)(Ps...), Defaults d = {}) {
        Add(name, &Member::get, Wrap<R, Ps...>(fn, std::move(d)));
        return SetGetParams(name, static_cast<int>(sizeof...(Ps)));
    }
    template <class C, class R, class... Ps>
    DispatchTable& Get(std::string_view name, R (C::*fn)(Ps...) const, Defaults d = {}) {
        Add(name, &Member::get, Wrap<R, Ps...>(fn, std::move(d)));
        return SetGetParams(name, static_cast<int>(sizeof...(Ps)));
    }
    // A property let; the last parameter is the value, any before it are index arguments.
    template <class C, class R, class... Ps>
    DispatchTable& Put(std::string_view name, R (C::*fn)(Ps...), Defaults d = {}) {
        return Add(name, &Member::let, Wrap<R, Ps...>(fn, std::move(d)));
    }
    // A property set (an object assigned with Set).
    template <class C, class R, class... Ps>
    DispatchTable& PutRef(std::string_view name, R (C::*fn)(Ps...), Defaults d = {}) {
        return Add(name, &Member::set, Wrap<R, Ps...>(fn, std::move(d)));
    }

    // Members written by hand over the raw arguments (variable argument lists and the like).
    DispatchTable& MethodRaw(std::string_view name, Adapter a) { return Add(name, &Member::method, std::move(a)); }
    DispatchTable& GetRaw(std::string_view name, Adapter a) {
        Add(name, &Member::get, std::move(a));
        return SetGetParams(name, -1);
    }
    DispatchTable& PutRaw(std::string_view name, Adapter a) { return Add(name, &Member::let, std::move(a)); }
    DispatchTable& PutRefRaw(std::string_view name, Adapter a) { return Add(name, &Member::set, std::move(a)); }

    // The member that an empty name (DISPID_VALUE) reaches.
    DispatchTable& Default(std::string_view name) {
        defaultName_ = std::string(name);
        return *this;
    }

    // The enumerator; reachable as "_NewEnum" and, when given, under a visible name too.
    template <class C, class E>
    DispatchTable& Enum(Ptr<E> (C::*fn)(), std::string_view visibleName = {}) {
        static_assert(std::is_base_of_v<Enumerator, E>, "Enum needs a member returning an enumerator");
        static_assert(std::is_base_of_v<C, T>, "member of another class");
        enum_ = [fn](T& self) -> Ptr<Enumerator> { return (self.*fn)(); };
        Adapter get = [fn, src = className_](T& self, std::span<Variant> args) -> Variant {
            if (!args.empty()) ThrowVbError(vb::WrongNumberOfArguments, src);
            return Variant(Ptr<Object>((self.*fn)()));
        };
        Add("_NewEnum", &Member::get, get);
        if (!visibleName.empty()) Add(visibleName, &Member::get, get);
        return *this;
    }

    // Takes every member of a base class's table; members declared afterwards add to or
    // replace them. The default member and the enumerator carry over unless set here.
    template <class B>
    DispatchTable& Inherit(const DispatchTable<B>& base) {
        static_assert(std::is_base_of_v<B, T>, "Inherit needs a base class's table");
        auto adapt = [](const typename DispatchTable<B>::Adapter& f) -> Adapter {
            if (!f) return {};
            return [f](T& self, std::span<Variant> args) { return f(static_cast<B&>(self), args); };
        };
        for (const auto& m : base.Members()) {
            if (m.method) Add(m.name, &Member::method, adapt(m.method));
            if (m.get) {
                Add(m.name, &Member::get, adapt(m.get));
                SetGetParams(m.name, m.getParams);
            }
            if (m.let) Add(m.name, &Member::let, adapt(m.let));
            if (m.set) Add(m.name, &Member::set, adapt(m.set));
        }
        if (defaultName_.empty()) defaultName_ = base.DefaultName();
        if (!enum_ && base.EnumAdapter()) {
            enum_ = [f = base.EnumAdapter()](T& self) { return f(static_cast<B&>(self)); };
        }
        return *this;
    }

    const std::string& ClassName() const noexcept { return className_; }
    const std::string& DefaultName() const noexcept { return defaultName_; }
    const std::vector<Member>& Members() const noexcept { return members_; }
    const std::function<Ptr<Enumerator>(T&)>& EnumAdapter() const noexcept { return enum_; }

    // The member of that name (any case); the empty name is the default member.
    const Member* Find(std::string_view name) const {
        if (name.empty()) {
            if (defaultName_.empty()) return nullptr;
            name = defaultName_;
        }
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : &members_[it->second];
    }

    // Dispatch::MemberKinds of the member of that name.
    int Kinds(std::string_view name) const {
        const Member* m = Find(name);
        if (!m) return 0;
        return (m->method ? Dispatch::MemberMethod : 0) | (m->get ? Dispatch::MemberGet : 0) |
               (m->let ? Dispatch::MemberLet : 0) | (m->set ? Dispatch::MemberSet : 0);
    }

    // The position in Members() of the member of that name (any case), or -1; the default
    // member has none.
    int IndexOf(std::string_view name) const {
        if (name.empty()) return -1;
        auto it = index_.find(name);
        return it == index_.end() ? -1 : static_cast<int>(it->second);
    }

    Variant Invoke(T& self, std::string_view name, int kind, std::span<Variant> args) const {
        const Member* m = Find(name);
        if (!m) ThrowNoSuchMember(className_, name);
        return InvokeFound(self, *m, name, kind, args);
    }

    // Invoke on the member at a position IndexOf gave.
    Variant InvokeAt(T& self, int index, int kind, std::span<Variant> args) const {
        if (index < 0 || static_cast<std::size_t>(index) >= members_.size()) ThrowNoSuchMember(className_, {});
        const Member& m = members_[static_cast<std::size_t>(index)];
        return InvokeFound(self, m, m.name, kind, args);
    }

    Ptr<Enumerator> NewEnum(T& self) const {
        if (!enum_) ThrowNoSuchMember(className_, "_NewEnum");
        return enum_(self);
    }

private:
    Variant InvokeFound(T& self, const Member& member, std::string_view name, int kind,
                        std::span<Variant> args) const {
        const Member* m = &member;
        const Adapter* a = nullptr;
        if (kind & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) {
            if ((kind & DISPATCH_METHOD) && m->method) a = &m->method;
            else if (m->get) a = &m->get;
            else if (m->method) a = &m->method;
        }
        if (!a && (kind & DISPATCH_PROPERTYPUTREF)) {
            // Set on a property that only has a let: the value goes to the let.
            a = m->set ? &m->set : (m->let ? &m->let : nullptr);
        }
        if (!a && (kind & DISPATCH_PROPERTYPUT)) {
            // Callers that do not tell Let from Set (JScript) assign objects with a put.
            if (m->let) a = &m->let;
            else if (m->set && !args.empty() && args.back().IsObject()) a = &m->set;
        }
        if (!a) ThrowNoSuchMember(className_, name.empty() ? std::string_view(m->name) : name);
        // Only a named property indexes its result, so a default member that answers its
        // own object cannot recurse.
        if (a == &m->get && m->getParams == 0 && !args.empty() && !name.empty()) return IndexResult(self, *a, args);
        return (*a)(self, args);
    }

    // `obj.Prop(i)` on a property without parameters: the arguments index what the property
    // answers, through its default member (`Sys.Properties("Key")` is
    // `Sys.Properties.Item("Key")`). A result that is no object cannot take them.
    Variant IndexResult(T& self, const Adapter& get, std::span<Variant> args) const {
        Variant result = get(self, {});
        if (!result.IsObject()) ThrowVbError(vb::WrongNumberOfArguments, className_);
        return GetProperty(result, "", args);
    }

    DispatchTable& SetGetParams(std::string_view name, int params) {
        members_[index_.find(name)->second].getParams = params;
        return *this;
    }

    DispatchTable& Add(std::string_view name, Adapter Member::*slot, Adapter a) {
        auto it = index_.find(name);
        if (it == index_.end()) {
            members_.push_back(Member{std::string(name), {}, {}, {}, {}, -1});
            it = index_.emplace(std::string(name), members_.size() - 1).first;
        }
        members_[it->second].*slot = std::move(a);
        return *this;
    }

    template <class R, class... Ps, class Fn>
    Adapter Wrap(Fn fn, Defaults d) {
        using C = MemberClass<Fn>;
        static_assert(std::is_base_of_v<C, T>, "member of another class");
        return [fn, defaults = std::move(d.values), src = className_](T& self, std::span<Variant> args) -> Variant {
            return dispatch_detail::InvokeWithArgs<Ps...>(args, defaults, src, [&](auto&&... xs) -> Variant {
                C& obj = self;
                if constexpr (std::is_void_v<R>) {
                    (obj.*fn)(std::forward<decltype(xs)>(xs)...);
                    return Variant();
                } else {
                    return dispatch_detail::ToVariant((obj.*fn)(std::forward<decltype(xs)>(xs)...));
                }
            });
        };
    }

    template <class Fn> struct MemberClassOf;
    template <class C, class R, class... Ps> struct MemberClassOf<R (C::*)(Ps...)> { using type = C; };
    template <class C, class R, class... Ps> struct MemberClassOf<R (C::*)(Ps...) const> { using type = C; };
    template <class Fn> using MemberClass = typename MemberClassOf<Fn>::type;

    std::string className_;
    std::string defaultName_;
    std::vector<Member> members_;
    std::unordered_map<std::string, std::size_t, MemberNameHasher, MemberNameEq> index_;
    std::function<Ptr<Enumerator>(T&)> enum_;
};

// Implements Dispatch for T from T::Table(). `Base` is Dispatch, or a base class that is
// itself a DispatchImpl, whose table T's table inherits.
template <class T, class Base = Dispatch>
class DispatchImpl : public Base {
public:
    using Base::Base;

    Variant Invoke(std::string_view name, int kind, std::span<Variant> args) override {
        return T::Table().Invoke(static_cast<T&>(*this), name, kind, args);
    }
    bool HasMember(std::string_view name) const override { return T::Table().Find(name) != nullptr; }
    // Only where the table answers every call: a class that makes members of its own in an
    // Invoke of its own gives no numbers, so a number cannot pass its members by.
    int MemberId(std::string_view name) const override {
        if constexpr (TableOnly()) return T::Table().IndexOf(name);
        else return -1;
    }
    Variant InvokeMember(int id, int kind, std::span<Variant> args) override {
        if constexpr (TableOnly()) return T::Table().InvokeAt(static_cast<T&>(*this), id, kind, args);
        else return Dispatch::InvokeMember(id, kind, args);
    }
    int MemberKinds(std::string_view name) const override { return T::Table().Kinds(name); }
    std::vector<std::string> MemberNames() const override {
        std::vector<std::string> names;
        for (const auto& m : T::Table().Members()) names.push_back(m.name);
        return names;
    }
    Ptr<Enumerator> NewEnum() override { return T::Table().NewEnum(static_cast<T&>(*this)); }
    std::string TypeName() const override { return T::Table().ClassName(); }

private:
    // &T::Invoke names this class's Invoke unless T declares one.
    static constexpr bool TableOnly() {
        return std::is_same_v<decltype(&T::Invoke),
                              Variant (DispatchImpl::*)(std::string_view, int, std::span<Variant>)>;
    }
};

}  // namespace bv::com
