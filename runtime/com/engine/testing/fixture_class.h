// Fixture classes for tests: a generated-style class whose properties live in a name ->
// Variant map and whose ClassInfo is declared in a few lines, so that a table row is a
// class and a document:
//
//   auto person = FixtureType::Declare("Person", {{"Name", ""}, {"Age", int32_t{0}}},
//       [](ClassInfo& c) {
//           c.SetElementName("person");
//           c.AddAttrPrimitive("age", "", "Age", "", false, "4", "", "0", "", -1, -1, "", "", "", "", -1);
//       });
//   auto obj = person->New();
//
// Properties are reached by name (get, let, set) as generated ones are; a name the class
// does not declare is 438. The factory answers EnumConverter with a converter whose every
// "...ToString" method gives the name at a position and "...FromString" the position of a
// name (5 for one it does not know).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/conversions.h"
#include "platform/text/case_fold.h"
#include "runtime/com/engine/generated_class.h"

namespace BvXmlComLib5::testing {

class FixtureEnumConverter : public bv::com::Dispatch {
public:
    explicit FixtureEnumConverter(std::vector<std::string> names) : names_(std::move(names)) {}
    bv::com::Variant Invoke(std::string_view name, int, std::span<bv::com::Variant> args) override {
        auto ends = [&](std::string_view suffix) {
            return name.size() >= suffix.size() && name.substr(name.size() - suffix.size()) == suffix;
        };
        if (args.size() == 1 && ends("ToString")) {
            const int32_t i = bv::com::CLng(args[0]);
            if (i < 0 || static_cast<std::size_t>(i) >= names_.size()) bv::com::ThrowVbError(5, "EnumConverter");
            return bv::com::Variant(names_[static_cast<std::size_t>(i)]);
        }
        if (args.size() == 1 && ends("FromString")) {
            const std::string text = bv::com::CStr(args[0]);
            for (std::size_t i = 0; i < names_.size(); ++i)
                if (names_[i] == text) return bv::com::Variant(static_cast<int32_t>(i));
            bv::com::ThrowVbError(5, "EnumConverter");
        }
        bv::com::ThrowNoSuchMember("EnumConverter", name);
    }
    bool HasMember(std::string_view) const override { return true; }
    std::string TypeName() const override { return "EnumConverter"; }

private:
    std::vector<std::string> names_;
};

class FixtureFactory : public bv::com::DispatchImpl<FixtureFactory> {
public:
    explicit FixtureFactory(std::vector<std::string> enumNames)
        : converter_(bv::com::MakePtr<FixtureEnumConverter>(std::move(enumNames))) {}
    bv::com::Ptr<bv::com::Dispatch> EnumConverter() const { return converter_; }
    static const bv::com::DispatchTable<FixtureFactory>& Table() {
        static const bv::com::DispatchTable<FixtureFactory> t =
            bv::com::DispatchTable<FixtureFactory>("ClassFactory").Get("EnumConverter", &FixtureFactory::EnumConverter);
        return t;
    }

private:
    bv::com::Ptr<bv::com::Dispatch> converter_;
};

class FixtureObject;

struct FixtureType : std::enable_shared_from_this<FixtureType> {
    using Initial = std::function<bv::com::Variant()>;
    struct Property {
        std::string name;
        Initial initial;
    };

    std::string className;
    bv::com::Ptr<ClassInfo> info = bv::com::MakePtr<ClassInfo>();
    std::vector<Property> properties;

    // A property whose initial value is a plain value (each object gets a copy).
    static Property Value(std::string name, bv::com::Variant initial) {
        return Property{std::move(name), [initial] { return initial; }};
    }
    // The class: its properties, then its ClassInfo filled once by `describe`.
    static std::shared_ptr<FixtureType> Declare(std::string className, std::vector<Property> properties,
                                                const std::function<void(ClassInfo&)>& describe) {
        auto type = std::make_shared<FixtureType>();
        type->className = std::move(className);
        type->properties = std::move(properties);
        describe(*type->info);
        return type;
    }
    bv::com::Ptr<FixtureObject> New() const;
};

class FixtureObject : public GeneratedClass<FixtureObject> {
public:
    explicit FixtureObject(std::shared_ptr<const FixtureType> type) : type_(std::move(type)) { Init(); }

    void Init() override {
        values_.clear();
        for (const auto& p : type_->properties) values_[p.name] = p.initial();
    }
    bv::com::Ptr<BvXmlComLib5::ClassInfo> ClassInfo() override { return type_->info; }
    std::string TypeName() const override { return type_->className; }

    // C++ access to a property (it must be declared).
    bv::com::Variant& operator[](const std::string& name) {
        auto it = values_.find(name);
        if (it == values_.end()) bv::com::ThrowNoSuchMember(type_->className, name);
        return it->second;
    }

    bv::com::Variant Invoke(std::string_view name, int kind, std::span<bv::com::Variant> args) override {
        if (Table().Find(name)) return Table().Invoke(*this, name, kind, args);
        auto it = values_.find(std::string(name));
        if (it == values_.end()) bv::com::ThrowNoSuchMember(type_->className, name);
        if (kind & (bv::com::DISPATCH_PROPERTYPUT | bv::com::DISPATCH_PROPERTYPUTREF)) {
            if (args.size() != 1) bv::com::ThrowVbError(450, type_->className);
            it->second = args[0];
            return {};
        }
        return it->second;
    }
    bool HasMember(std::string_view name) const override {
        return Table().Find(name) != nullptr || values_.count(std::string(name)) != 0;
    }
    int MemberKinds(std::string_view name) const override {
        if (Table().Find(name)) return Table().Kinds(name);
        return values_.count(std::string(name)) ? (MemberGet | MemberLet | MemberSet) : 0;
    }

    static const bv::com::DispatchTable<FixtureObject>& Table() {
        static const bv::com::DispatchTable<FixtureObject> t = GeneratedClassTable("FixtureObject");
        return t;
    }

private:
    std::shared_ptr<const FixtureType> type_;
    std::map<std::string, bv::com::Variant, bv::text::CaseInsensitiveLess> values_;
};

inline bv::com::Ptr<FixtureObject> FixtureType::New() const {
    return bv::com::MakePtr<FixtureObject>(shared_from_this());
}

}  // namespace BvXmlComLib5::testing
