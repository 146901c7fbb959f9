// Element descriptors for the reader and writer tests: one that takes a run of elements of
// its name (at least `min`, at most `max`, -1 unbounded), one that holds a child object in a
// property and lets it read and write itself, and one that stands for a choice's collection.
#pragma once

#include <functional>
#include <string>

#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/element_info_helpers.h"
#include "runtime/com/engine/general.h"
#include "runtime/com/engine/xml_object_base.h"
#include "runtime/com/engine/xml_serialization_context.h"
#include "runtime/com/values/lib_error.h"
#include "runtime/com/values/xml_text_writer.h"

namespace BvXmlComLib5::testing {

inline bv::xml::Node NextElementOf(const bv::xml::Node& n) {
    bv::xml::Node next = n.nextSibling();
    while (next && next.nodeType() != bv::xml::NODE_ELEMENT) next = next.nextSibling();
    return next;
}

// Takes elements named `name`; satisfied by `min` or more of them. Writes `writes` elements.
// Counts what it took in `taken` (shared so tests can look after the ClassInfo owns it).
class RunDescriptor : public bv::com::DispatchImpl<RunDescriptor>, public ElementInfo {
public:
    RunDescriptor(std::string name, int min, int max, int writes = 0, bool validates = true)
        : name_(std::move(name)), min_(min), max_(max), writes_(writes), validates_(validates) {}

    bool ElementFromXml(const ContextPtr& context, const ObjectPtr&, const bv::xml::Node&, bv::xml::Node& child,
                        const std::string& ns, XmlElementType) override {
        int n = 0;
        while (child && (max_ < 0 || n < max_) &&
               ElementInfoHelpers::DoesElementNameMatch(*context, child, name_, ns)) {
            child = NextElementOf(child);
            ++n;
        }
        taken += n;
        ++asked;
        return n >= min_ && n > 0 ? true : (min_ == 0 && n == 0 ? absentIsTrue : false);
    }
    bool ElementToXml(const ContextPtr&, const ObjectPtr&, const WriterPtr& out) override {
        for (int i = 0; i < writes_; ++i) {
            out->WriteStartElement(name_, "");
            out->WriteEndElement();
        }
        return writes_ > 0;
    }
    bool Validate(const ContextPtr&, const ObjectPtr&, bool bItemRead, bool bThrowIfInvalid) override {
        if (bItemRead || validates_) return true;
        if (bThrowIfInvalid) Raise(140, "BvXmlComLib5", "missing " + name_);
        return false;
    }
    void PseudoChildAttributeToXml(const ContextPtr&, const ObjectPtr&, const WriterPtr&) override {}
    void CheckRestriction(const bv::com::Variant&) override {}

    static const bv::com::DispatchTable<RunDescriptor>& Table() {
        static const bv::com::DispatchTable<RunDescriptor> t =
            bv::com::DispatchTable<RunDescriptor>("RunDescriptor").Inherit(ElementInfo::Table());
        return t;
    }

    int taken = 0, asked = 0;
    bool absentIsTrue = true;  // an optional member that is absent is satisfied

private:
    std::string name_;
    int min_, max_, writes_;
    bool validates_;
};

// A child object of another fixture class held in the property `property`, read from and
// written as the element `name`.
class ChildDescriptor : public bv::com::DispatchImpl<ChildDescriptor>, public ElementInfo {
public:
    using Maker = std::function<bv::com::Variant()>;
    // `make`, when given, fills a property that holds Nothing before reading into it.
    ChildDescriptor(std::string name, std::string property, Maker make = {})
        : name_(std::move(name)), property_(std::move(property)), make_(std::move(make)) {}

    bool ElementFromXml(const ContextPtr& context, const ObjectPtr& obj, const bv::xml::Node&, bv::xml::Node& child,
                        const std::string& ns, XmlElementType) override {
        if (!ElementInfoHelpers::DoesElementNameMatch(*context, child, name_, ns)) return false;
        if (make_ && !ElementInfoHelpers::GetByName(obj, property_).objVal())
            ElementInfoHelpers::AssignByName(obj, property_, make_());
        ObjectPtr held = ElementInfoHelpers::ObjectProperty(obj, property_);
        bv::xml::Node first = child.firstChild();
        while (first && first.nodeType() != bv::xml::NODE_ELEMENT) first = first.nextSibling();
        General::AsXmlObjectBase(held.get())->FromXmlInt(child, first, context, false);
        child = NextElementOf(child);
        return true;
    }
    bool ElementToXml(const ContextPtr& context, const ObjectPtr& obj, const WriterPtr& out) override {
        return ElementInfoHelpers::ClassElementToXml(context, obj, out, property_, name_, "", false);
    }
    bool Validate(const ContextPtr&, const ObjectPtr&, bool, bool) override { return true; }
    void PseudoChildAttributeToXml(const ContextPtr&, const ObjectPtr&, const WriterPtr&) override {}
    void CheckRestriction(const bv::com::Variant&) override {}
    std::string PropertyName() const override { return property_; }

    static const bv::com::DispatchTable<ChildDescriptor>& Table() {
        static const bv::com::DispatchTable<ChildDescriptor> t =
            bv::com::DispatchTable<ChildDescriptor>("ChildDescriptor").Inherit(ElementInfo::Table());
        return t;
    }

private:
    std::string name_, property_;
    Maker make_;
};

// A choice's collection branch: a run descriptor that also answers the choice's query.
class ChoiceCollectionDescriptor : public bv::com::DispatchImpl<ChoiceCollectionDescriptor, RunDescriptor> {
public:
    ChoiceCollectionDescriptor(std::string name, std::string property)
        : bv::com::DispatchImpl<ChoiceCollectionDescriptor, RunDescriptor>(std::move(name), 1, -1),
          property_(std::move(property)) {}
    std::string PropertyName() const override { return property_; }
    bool IsChoiceCollection() const override { return true; }
    static const bv::com::DispatchTable<ChoiceCollectionDescriptor>& Table() {
        static const bv::com::DispatchTable<ChoiceCollectionDescriptor> t =
            bv::com::DispatchTable<ChoiceCollectionDescriptor>("ChoiceCollectionDescriptor").Inherit(RunDescriptor::Table());
        return t;
    }

private:
    std::string property_;
};

}  // namespace BvXmlComLib5::testing
