// ElementCol<T>: the collection of the children of one element that are T's elements (by
// local name, exactly), in document order. Members are made at Bind and changed only by
// Add and Remove; elements added or removed in the document by other means do not show.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "codegen/workspace/loader/element.h"
#include "platform/com/com_error.h"
#include "platform/com/conversions.h"
#include "platform/com/dispatch_impl.h"
#include "platform/com/enumerators.h"
#include "platform/com/variant.h"

namespace bv::wsfile {

template <class T>
class ElementCol : public com::DispatchImpl<ElementCol<T>> {
public:
    using Member = T;

    // Add, Item (the default member), Count, Remove and the enumeration, as late-bound
    // callers see them.
    static const com::DispatchTable<ElementCol>& Table() {
        static const com::DispatchTable<ElementCol> t = com::DispatchTable<ElementCol>(std::string(T::kColName))
            .Method("Add", &ElementCol::Add)
            .Get("Item", &ElementCol::Item)
            .Get("Count", &ElementCol::Count)
            .Method("Remove", &ElementCol::Remove)
            .Default("Item")
            .Enum(&ElementCol::Enumerate, "NewEnum");
        return t;
    }
    // The members in order, for late-bound for-each.
    Ptr<com::Enumerator> Enumerate() {
        return com::MakePtr<com::IndexEnumerator>(
            Ptr<com::Object>(this), [this] { return members_.size(); },
            [this](std::size_t i) { return com::Variant(Ptr<com::Object>(members_[i])); });
    }

    // Appends a new element as the last child of the parent (after children of any kind),
    // binds a member to it (which gives it its attributes) and answers the member.
    Ptr<T> Add() {
        xml::Node e = doc_->createElement(T::kElementName);
        parent_.appendChild(e);
        auto m = com::MakePtr<T>();
        m->Bind(e, doc_);
        members_.push_back(m);
        return m;
    }

    // A 1-based position (9 outside 1 to Count) or a text: for members that have a key
    // attribute, the first whose key equals it exactly; any other text raises 5.
    Ptr<T> Item(const com::Variant& vIndexKey) const { return members_[PositionOf(vIndexKey)]; }
    int32_t Count() const noexcept { return static_cast<int32_t>(members_.size()); }
    // Removes the member Item would answer, and its element from the document.
    void Remove(const com::Variant& vIndexKey) {
        std::size_t i = PositionOf(vIndexKey);
        parent_.removeChild(members_[i]->Node());
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    const xml::Node& ParentNode() const noexcept { return parent_; }
    const std::vector<Ptr<T>>& Members() const noexcept { return members_; }
    auto begin() const noexcept { return members_.begin(); }
    auto end() const noexcept { return members_.end(); }

    // Collects the parent's child elements of T's name, binding a member to each.
    void Bind(xml::Node parent, Ptr<xml::Document> doc) {
        parent_ = std::move(parent);
        doc_ = std::move(doc);
        for (xml::Node c = parent_.firstChild(); c; c = c.nextSibling()) {
            if (c.nodeType() != xml::NODE_ELEMENT || c.baseName() != T::kElementName) continue;
            auto m = com::MakePtr<T>();
            m->Bind(c, doc_);
            members_.push_back(std::move(m));
        }
    }

protected:
    std::size_t PositionOf(const com::Variant& k) const {
        if (k.IsString()) {
            if constexpr (T::kKeyAttribute != nullptr) {
                for (std::size_t i = 0; i < members_.size(); ++i)
                    if (members_[i]->KeyValue() == k.strVal()) return i;
            }
            com::ThrowVbError(com::vb::InvalidProcedureCall, kLibrarySource);
        }
        int32_t pos = 0;
        try {
            pos = com::CLng(k);
        } catch (const com::ComError& e) {
            throw com::ComError(e.number(), kLibrarySource, e.description());
        }
        if (pos < 1 || pos > Count()) com::ThrowVbError(com::vb::SubscriptOutOfRange, kLibrarySource);
        return static_cast<std::size_t>(pos - 1);
    }

    xml::Node parent_;
    Ptr<xml::Document> doc_;
    std::vector<Ptr<T>> members_;
};

}  // namespace bv::wsfile
