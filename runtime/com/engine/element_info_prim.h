// The element descriptors of primitive content: a child element holding one value (string,
// number, date, binary block ...) or a run of them kept in a typed collection. One class per
// group and cardinality (there is no Choice mandatory one); the class names are the names
// ClassInfo registers them under. The value lives in the generated object's property,
// reached by name, so one descriptor serves every object of its class.
#pragma once

#include <string>

#include "platform/com/dispatch_impl.h"
#include "runtime/com/engine/class_info.h"
#include "runtime/com/engine/element_info.h"

namespace BvXmlComLib5 {

enum class PrimElementKind { SeqMnd, SeqOpt, SeqCol, ChoiceOpt, ChoiceCol, AllMnd, AllOpt, AllCol };

// What the eight classes share; the kind picks the behaviour.
class ElementInfoPrimBase : public ElementInfo {
public:
    ElementInfoPrimBase(PrimElementKind kind, const ElementDescriptorArgs& args) : kind_(kind), args_(args) {}

    bool ElementFromXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const bv::xml::Node& oXmlElmParent,
                        bv::xml::Node& oXmlElmChild, const std::string& sParentNamespace,
                        XmlElementType eParentClassElementType) override;
    bool ElementToXml(const ContextPtr& oContext, const ObjectPtr& oGenClass, const WriterPtr& oXmlOut) override;
    bool Validate(const ContextPtr& oContext, const ObjectPtr& oGenClass, bool bItemRead,
                  bool bThrowIfInvalid) override;
    void PseudoChildAttributeToXml(const ContextPtr&, const ObjectPtr&, const WriterPtr&) override {}
    void CheckRestriction(const bv::com::Variant& val) override;

    std::string PropertyName() const override { return args_.propertyName; }
    bool IsChoiceCollection() const override { return kind_ == PrimElementKind::ChoiceCol; }

    static const char* ClassName(PrimElementKind kind);

private:
    bool IsCollection() const noexcept {
        return kind_ == PrimElementKind::SeqCol || kind_ == PrimElementKind::ChoiceCol ||
               kind_ == PrimElementKind::AllCol;
    }
    bool IsOptional() const noexcept {
        return kind_ == PrimElementKind::SeqOpt || kind_ == PrimElementKind::ChoiceOpt ||
               kind_ == PrimElementKind::AllOpt;
    }
    void ReadValue(const ObjectPtr& oGenClass, bv::xml::Node& oXmlElmChild);
    XmlGroupType Group() const noexcept {
        if (kind_ == PrimElementKind::ChoiceCol) return XmlGroupType::Choice;
        return kind_ == PrimElementKind::AllCol ? XmlGroupType::All : XmlGroupType::Sequence;
    }

    PrimElementKind kind_;
    ElementDescriptorArgs args_;
};

template <PrimElementKind K>
class ElementInfoPrim : public bv::com::DispatchImpl<ElementInfoPrim<K>>, public ElementInfoPrimBase {
public:
    explicit ElementInfoPrim(const ElementDescriptorArgs& args) : ElementInfoPrimBase(K, args) {}
    static const bv::com::DispatchTable<ElementInfoPrim>& Table() {
        static const bv::com::DispatchTable<ElementInfoPrim> t =
            bv::com::DispatchTable<ElementInfoPrim>(ClassName(K)).Inherit(ElementInfo::Table());
        return t;
    }
};

using ElementInfoSeqPrimMnd = ElementInfoPrim<PrimElementKind::SeqMnd>;
using ElementInfoSeqPrimOpt = ElementInfoPrim<PrimElementKind::SeqOpt>;
using ElementInfoSeqPrimCol = ElementInfoPrim<PrimElementKind::SeqCol>;
using ElementInfoChoicePrimOpt = ElementInfoPrim<PrimElementKind::ChoiceOpt>;
using ElementInfoChoicePrimCol = ElementInfoPrim<PrimElementKind::ChoiceCol>;
using ElementInfoAllPrimMnd = ElementInfoPrim<PrimElementKind::AllMnd>;
using ElementInfoAllPrimOpt = ElementInfoPrim<PrimElementKind::AllOpt>;
using ElementInfoAllPrimCol = ElementInfoPrim<PrimElementKind::AllCol>;

}  // namespace BvXmlComLib5
