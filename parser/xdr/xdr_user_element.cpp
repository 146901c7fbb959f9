#include "parser/xdr/xdr_user_element.h"

#include <utility>
#include <vector>

#include "parser/xdr/xdr_user_element_col.h"

namespace bv::xdr {

const com::DispatchTable<XdrUserElement>& XdrUserElement::Table() {
    static const com::DispatchTable<XdrUserElement> t = com::DispatchTable<XdrUserElement>(kClassName)
        .Get("Elements", &XdrUserElement::Elements)
        .Get("Attributes", &XdrUserElement::Attributes)
        .Get("ElementName", &XdrUserElement::ElementName)
        .Get("Value", &XdrUserElement::Value)
        .Default("ElementName");
    return t;
}

XdrUserElement::XdrUserElement() : com::ModelNode(this) {}
XdrUserElement::~XdrUserElement() = default;

Ptr<XdrUserElementCol> XdrUserElement::Elements() const {
    if (!elements_) elements_ = com::MakePtr<XdrUserElementCol>();
    return elements_;
}

Ptr<XdrUserAttributeCol> XdrUserElement::Attributes() const {
    if (!attributes_) attributes_ = com::MakePtr<XdrUserAttributeCol>();
    return attributes_;
}

void XdrUserElement::TraceRefs(const std::function<void(const com::Object*)>& visit) const {
    if (elements_) visit(elements_.get());
    if (attributes_) visit(attributes_.get());
}

void XdrUserElement::DropRefs(std::vector<Ptr<com::Object>>& sink) {
    if (elements_) sink.emplace_back(std::move(elements_));
    if (attributes_) sink.emplace_back(std::move(attributes_));
}

const com::DispatchTable<XdrUserElementCol>& XdrUserElementCol::Table() {
    static const com::DispatchTable<XdrUserElementCol> t = com::DispatchTable<XdrUserElementCol>(kClassName)
        .Get("Item", &XdrUserElementCol::Item)
        .Get("Count", &XdrUserElementCol::Count)
        .Enum(&XdrUserElementCol::NewEnum, "NewEnum");
    return t;
}

XdrUserElementCol::~XdrUserElementCol() {
    // A deep copied subtree would otherwise be freed one nested destructor per level: take
    // the children of members nobody else holds into a flat list first.
    std::vector<Ptr<XdrUserElement>> pending(std::make_move_iterator(items_.begin()),
                                             std::make_move_iterator(items_.end()));
    items_.clear();
    while (!pending.empty()) {
        Ptr<XdrUserElement> e = std::move(pending.back());
        pending.pop_back();
        if (e->RefCount() == 1 && e->elements_ && e->elements_->RefCount() == 1) {
            for (auto& c : e->elements_->items_) pending.push_back(std::move(c));
            e->elements_->items_.clear();
        }
    }
}

Ptr<XdrUserElement> XdrUserElementCol::Add(const xml::Node& node) {
    auto copy = [](const xml::Node& n) {
        auto e = com::MakePtr<XdrUserElement>();
        e->SetElementName(n.baseName());
        e->SetValue(n.text());
        e->Attributes()->AddFromNode(n);
        return e;
    };
    Ptr<XdrUserElement> top = copy(node);
    // Each entry: a DOM element whose copy is `target`, whose children are still to copy.
    std::vector<std::pair<xml::Node, Ptr<XdrUserElement>>> stack{{node, top}};
    while (!stack.empty()) {
        auto [n, target] = std::move(stack.back());
        stack.pop_back();
        std::vector<std::pair<xml::Node, Ptr<XdrUserElement>>> children;
        for (xml::Node c : n.childNodes()) {
            if (c.nodeType() != xml::NODE_ELEMENT) continue;
            Ptr<XdrUserElement> ce = copy(c);
            target->Elements()->Append(ce);
            children.emplace_back(c, ce);
        }
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(std::move(*it));
    }
    Append(top);
    return top;
}

}  // namespace bv::xdr
