// Fixture classes for tests: a generated-style class whose properties live in Variants
// found by name and whose ClassInfo is declared in a few lines, so that a table row is a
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
// does not declare is 438; in a class
// that records presence, assigning X by name sets a declared XIsValid to True. The factory answers EnumConverter with a converter whose every
// "...ToString" method gives the name at a position and "...FromString" the position of a
// name (5 for one it does not know); CreateNamedClass and creator methods make child
// objects (FixtureFactory below).
#pragma once

#include <functional>
#include <map>
#include <unordered_map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/com/conversions.h"
#include "platform/com/dispatch_names.h"
#include "platform/text/case_fold.h"
#include "platform/xml/dom_dispatch.h"
#include "platform/com/enumerators.h"
#include "runtime/com/engine/element_info_helpers.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/generated_class.h"
#include "runtime/com/engine/global.h"
#include "runtime/com/engine/xml_collection_base.h"
#include "runtime/com/engine/xml_object_base_helper.h"
#include "runtime/com/engine/xml_serialization_context.h"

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

class FixtureType;
class FixtureObject;

// The generated class factory of fixture classes: EnumConverter, CreateNamedClass(id, name)
// for the classes added under an id (Nothing for an id it does not know), and creator
// methods by name, each given the element as the DOM's Dispatch face. It holds the classes
// weakly: a class's ClassInfo holds the factory.
class FixtureFactory : public bv::com::DispatchImpl<FixtureFactory> {
public:
    using Creator = std::function<bv::com::Ptr<bv::com::Dispatch>(const bv::xml::Node&)>;

    explicit FixtureFactory(std::vector<std::string> enumNames = {})
        : converter_(bv::com::MakePtr<FixtureEnumConverter>(std::move(enumNames))) {}
    bv::com::Ptr<bv::com::Dispatch> EnumConverter() const { return converter_; }
    void AddClass(int32_t id, const std::shared_ptr<const FixtureType>& type) { classes_[id] = type; }
    void AddCreator(const std::string& method, Creator creator) { creators_[method] = std::move(creator); }
    bv::com::Ptr<bv::com::Dispatch> CreateNamedClass(int32_t id, const std::string& name);

    bv::com::Variant Invoke(std::string_view name, int kind, std::span<bv::com::Variant> args) override {
        auto it = creators_.find(std::string(name));
        if (it == creators_.end()) return Table().Invoke(*this, name, kind, args);
        if (args.size() != 1) bv::com::ThrowVbError(450, "ClassFactory");
        return bv::com::Variant(it->second(bv::xml::FromDispatch(args[0])));
    }
    bool HasMember(std::string_view name) const override {
        return Table().Find(name) != nullptr || creators_.count(std::string(name)) != 0;
    }
    static const bv::com::DispatchTable<FixtureFactory>& Table() {
        static const bv::com::DispatchTable<FixtureFactory> t =
            bv::com::DispatchTable<FixtureFactory>("ClassFactory")
                .Get("EnumConverter", &FixtureFactory::EnumConverter)
                .Method("CreateNamedClass", &FixtureFactory::CreateNamedClass);
        return t;
    }

private:
    bv::com::Ptr<bv::com::Dispatch> converter_;
    std::map<int32_t, std::weak_ptr<const FixtureType>> classes_;
    std::map<std::string, Creator, bv::text::CaseInsensitiveLess> creators_;
};

class FixtureObject;

class FixtureType : public std::enable_shared_from_this<FixtureType> {
public:
    using Initial = std::function<bv::com::Variant()>;
    struct Property {
        std::string name;
        Initial initial;
    };

    std::string className;
    bv::com::Ptr<ClassInfo> info = bv::com::MakePtr<ClassInfo>();
    std::vector<Property> properties;
    bool recordsPresence = false;
    // Position of each property by name, and of its "...IsValid" companion (-1 for none).
    std::unordered_map<std::string, std::size_t, bv::com::MemberNameHasher, bv::com::MemberNameEq> index;
    std::vector<std::ptrdiff_t> validIndex;

    const std::size_t* Find(std::string_view name) const {
        auto it = index.find(name);
        return it == index.end() ? nullptr : &it->second;
    }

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
        for (std::size_t i = 0; i < type->properties.size(); ++i) type->index[type->properties[i].name] = i;
        for (const auto& p : type->properties) {
            const std::size_t* v = type->Find(p.name + "IsValid");
            type->validIndex.push_back(v ? static_cast<std::ptrdiff_t>(*v) : -1);
        }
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
        values_.reserve(type_->properties.size());
        for (const auto& p : type_->properties) values_.push_back(p.initial());
    }
    bv::com::Ptr<BvXmlComLib5::ClassInfo> ClassInfo() override { return type_->info; }
    std::string TypeName() const override { return type_->className; }

    // C++ access to a property (it must be declared).
    bv::com::Variant& operator[](const std::string& name) {
        const std::size_t* i = type_->Find(name);
        if (!i) bv::com::ThrowNoSuchMember(type_->className, name);
        return values_[*i];
    }

    bv::com::Variant Invoke(std::string_view name, int kind, std::span<bv::com::Variant> args) override {
        // Declared properties first: they are what the engine asks for most.
        const std::size_t* i = type_->Find(name);
        if (!i) return Table().Invoke(*this, name, kind, args);
        if (kind & (bv::com::DISPATCH_PROPERTYPUT | bv::com::DISPATCH_PROPERTYPUTREF)) {
            if (args.size() != 1) bv::com::ThrowVbError(450, type_->className);
            values_[*i] = args[0];
            // As generated optional properties do: setting the value records its presence.
            if (type_->recordsPresence && type_->validIndex[*i] >= 0)
                values_[static_cast<std::size_t>(type_->validIndex[*i])] = bv::com::Variant(true);
            return {};
        }
        return values_[*i];
    }
    bool HasMember(std::string_view name) const override {
        return Table().Find(name) != nullptr || type_->Find(name) != nullptr;
    }
    int MemberKinds(std::string_view name) const override {
        if (type_->Find(name)) return MemberGet | MemberLet | MemberSet;
        return Table().Kinds(name);
    }

    static const bv::com::DispatchTable<FixtureObject>& Table() {
        static const bv::com::DispatchTable<FixtureObject> t = GeneratedClassTable("FixtureObject");
        return t;
    }

private:
    std::shared_ptr<const FixtureType> type_;
    std::vector<bv::com::Variant> values_;  // in the order of the type's properties
};

inline bv::com::Ptr<FixtureObject> FixtureType::New() const {
    return bv::com::MakePtr<FixtureObject>(shared_from_this());
}

inline bv::com::Ptr<bv::com::Dispatch> FixtureFactory::CreateNamedClass(int32_t id, const std::string& name) {
    auto it = classes_.find(id);
    std::shared_ptr<const FixtureType> type = it == classes_.end() ? nullptr : it->second.lock();
    if (!type) return nullptr;
    bv::com::Ptr<FixtureObject> obj = type->New();
    obj->PrivateSetElementName(name);
    return obj;
}

// A generated-style collection of class-typed items: it reads the run of consecutive
// sibling elements of its name, making each item with `make` (the element in; Nothing ends
// the run), and writes each item as its own element after the count check.
class FixtureClassCol : public bv::com::DispatchImpl<FixtureClassCol>, public XmlObjectBase, public XmlCollectionBase {
public:
    using Make = std::function<bv::com::Ptr<bv::com::Dispatch>(const bv::xml::Node&)>;

    FixtureClassCol(Make make, std::string elementName, std::string elementNamespace, int32_t minOccurs,
                    int32_t maxOccurs)
        : make_(std::move(make)), name_(std::move(elementName)), namespace_(std::move(elementNamespace)),
          minOccurs_(minOccurs), maxOccurs_(maxOccurs) {}

    int32_t Count() const noexcept { return static_cast<int32_t>(items_.size()); }
    void Add(const bv::com::Ptr<bv::com::Dispatch>& item) {
        if (!item) bv::com::ThrowVbError(91, "FixtureClassCol");
        items_.push_back(item);
    }
    bv::com::Ptr<bv::com::Dispatch> Item(int32_t index) const {
        if (index < 1 || index > Count()) bv::com::ThrowVbError(9, "FixtureClassCol");
        return items_[static_cast<std::size_t>(index - 1)];
    }
    bv::com::Ptr<bv::com::Enumerator> NewEnum() override {
        return bv::com::MakeArrayEnumerator(bv::com::VariantArray(items_.begin(), items_.end()));
    }

    bool IsSuitableSubstitution(const std::string&) override { return false; }
    std::string ElementName() override { return name_; }
    std::string TargetNamespace() override { return namespace_; }
    void PrivateSetElementName(const std::string& v) override { name_ = v; }
    void AttributesToXmlInt(const WriterPtr& out, const ContextPtr& context) override {
        for (const auto& item : items_) General::AsXmlObjectBase(item.get())->AttributesToXmlInt(out, context);
    }
    bv::xml::Node FromXmlInt(const bv::xml::Node&, const bv::xml::Node& child, const ContextPtr& context,
                             bool) override {
        const XmlSerializationContext& c = context ? *context : *Global::Current().DefaultXmlSerializationContext();
        auto helper = Global::Current().XmlObjectBaseHelper();
        bv::xml::Node node = child;
        while (node && ElementInfoHelpers::DoesElementNameMatch(c, node, name_, namespace_)) {
            bv::com::Ptr<bv::com::Dispatch> item = make_(node);
            if (!item) break;
            General::AsXmlObjectBase(item.get())
                ->FromXmlInt(node, helper->FindFirstSliblingElement(node.firstChild()), context, false);
            items_.push_back(item);
            node = helper->MoveNextSiblingElement(node);
        }
        return node;
    }
    void ToXmlInt(const WriterPtr& out, bool, const std::string& ns, const ContextPtr& context, bool) override {
        ValidateCount(context);
        for (const auto& item : items_) General::AsXmlObjectBase(item.get())->ToXmlInt(out, false, ns, context, false);
    }

    void ValidateCount(const ContextPtr& context) override {
        General::ValidateCount(context, bv::com::Variant(bv::com::Ptr<bv::com::Dispatch>(this)), minOccurs_,
                               maxOccurs_, name_);
    }
    void Init(const std::string&, const std::string&, int32_t, int32_t) override {}
    int32_t MinOccurs() override { return minOccurs_; }

    static const bv::com::DispatchTable<FixtureClassCol>& Table() {
        using C = FixtureClassCol;
        static const bv::com::DispatchTable<C> t = bv::com::DispatchTable<C>("FixtureClassCol")
                                                       .Inherit(XmlObjectBase::Table())
                                                       .Inherit(XmlCollectionBase::Table())
                                                       .Get("Count", &C::Count)
                                                       .Method("Add", &C::Add)
                                                       .Get("Item", &C::Item)
                                                       .Default("Item")
                                                       .Enum(&C::NewEnum, "NewEnum");
        return t;
    }

private:
    Make make_;
    std::string name_, namespace_;
    int32_t minOccurs_, maxOccurs_;
    std::vector<bv::com::Ptr<bv::com::Dispatch>> items_;
};

}  // namespace BvXmlComLib5::testing
