/*
 * Keeps wrappers around class definitions in an ordered collection that also finds them by
 * namespace and class name. items_ and seqs_ run in parallel, index_ files an entry with the same
 * sequence number under the class's key, and positions_ counts how often a wrapper occurs. Each
 * wrapper lists the collections holding it, so that Rename can move its index entries in all of
 * them. Append and Erase must keep these in step, and the class of a held wrapper must be renamed
 * through Rename.
 */
#include "parser/xsd/schema_item_wrapper.h"

#include <algorithm>

#include "platform/com/com_error.h"
#include "schema/model/def_class.h"
#include "schema/model/namespace.h"

namespace bv::parser {

namespace {
// A class without a namespace gets the same key part as one whose namespace URI is empty.
std::string UriOf(const com::Ptr<schema::IDefClass>& cls) {
    const auto ns = cls->Namespace();
    return ns ? ns->SchemaNamespace().str() : std::string();
}
}  // namespace

XSDSchemaItemWrapper::XSDSchemaItemWrapper() : referencedBy_(com::MakePtr<XSDSchemaItemWrapperCol>()) {}

XSDSchemaItemWrapper::~XSDSchemaItemWrapper() = default;

void XSDSchemaItemWrapper::Rename(const std::string& newName) {
    // The old key has to be taken before SetName, since the index entries are filed under it and
    // KeyOf reads the current name.
    const std::string oldKey = XSDSchemaItemWrapperCol::KeyOf(*this);
    classDef_->SetName(newName);
    const std::string newKey = XSDSchemaItemWrapperCol::KeyOf(*this);
    for (auto* col : holders_) col->Reindex(this, oldKey, newKey);
}

XSDSchemaItemWrapperCol::~XSDSchemaItemWrapperCol() {
    // A wrapper can outlive the collection, and a later Rename would then call Reindex on a
    // destroyed object. The raw pointers in positions_ are still valid here because items_ is
    // released only after this body.
    for (const auto& [w, n] : positions_) {
        auto& h = const_cast<XSDSchemaItemWrapper*>(w)->holders_;
        h.erase(std::remove(h.begin(), h.end(), this), h.end());
    }
}

std::string XSDSchemaItemWrapperCol::Key(const std::string& Name, const std::string& SchemaNamespace) {
    std::string key = SchemaNamespace;
    // XML text cannot contain a NUL, so it separates the parts without ambiguity. With a colon,
    // namespace "a:b" with name "c" and namespace "a" with name "b:c" would share the key "a:b:c".
    key += '\0';
    key += Name;
    return key;
}

std::string XSDSchemaItemWrapperCol::KeyOf(const XSDSchemaItemWrapper& w) {
    return Key(w.ClassDef()->Name().str(), UriOf(w.ClassDef()));
}

void XSDSchemaItemWrapperCol::Append(const WrapperPtr& wrapper) {
    const uint64_t seq = nextSeq_++;
    items_.push_back(wrapper);
    seqs_.push_back(seq);
    index_[KeyOf(*wrapper)].push_back({seq, wrapper.get()});
    // A wrapper appended twice has two index entries and a count of 2, but lists this collection
    // in holders_ only once.
    if (positions_[wrapper.get()]++ == 0) wrapper->holders_.push_back(this);
}

void XSDSchemaItemWrapperCol::Reindex(XSDSchemaItemWrapper* w, const std::string& from, const std::string& to) {
    if (from == to) return;
    const auto it = index_.find(from);
    if (it == index_.end()) return;
    std::vector<Entry> moved;
    auto& bucket = it->second;
    for (auto e = bucket.begin(); e != bucket.end();) {
        if (e->wrapper == w) {
            moved.push_back(*e);
            e = bucket.erase(e);
        } else {
            ++e;
        }
    }
    if (bucket.empty()) index_.erase(it);
    auto& target = index_[to];
    // Moved entries keep their sequence numbers but go to the end of the target, so a bucket need
    // not be in seq order.
    target.insert(target.end(), moved.begin(), moved.end());
}

void XSDSchemaItemWrapperCol::Erase(std::size_t position) {
    // This copy keeps the wrapper alive: items_ may hold the last reference, and the key and
    // holders_ are still needed after the erase.
    const WrapperPtr w = items_[position];
    const uint64_t seq = seqs_[position];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(position));
    seqs_.erase(seqs_.begin() + static_cast<std::ptrdiff_t>(position));
    const auto it = index_.find(KeyOf(*w));
    if (it != index_.end()) {
        auto& bucket = it->second;
        bucket.erase(std::remove_if(bucket.begin(), bucket.end(), [&](const Entry& e) { return e.seq == seq; }),
                     bucket.end());
        if (bucket.empty()) index_.erase(it);
    }
    if (--positions_[w.get()] == 0) {
        positions_.erase(w.get());
        auto& h = w->holders_;
        h.erase(std::remove(h.begin(), h.end(), this), h.end());
    }
}

XSDSchemaItemWrapperCol::WrapperPtr XSDSchemaItemWrapperCol::Add(const std::string& Name, const std::string& ShortName,
                                                                 const com::Ptr<schema::INamespace>& Namespace,
                                                                 bool HoldsBaseClassTypeData) {
    auto wrapper = com::MakePtr<XSDSchemaItemWrapper>();
    com::Ptr<schema::IDefClass> cls = com::MakePtr<schema::CDefClass>();
    wrapper->SetClassDef(cls);
    cls->SetName(Name);
    cls->SetElementName(ShortName);
    cls->SetLongName(Name);
    wrapper->SetShortName(ShortName);
    wrapper->SetHoldsBaseClassTypeData(HoldsBaseClassTypeData);
    cls->SetNamespace(Namespace);
    wrapper->SetProcessed(false);
    // Must come after the setters, because Append computes the key from the name and namespace. A
    // name already present is not refused.
    Append(wrapper);
    return wrapper;
}

XSDSchemaItemWrapper* XSDSchemaItemWrapperCol::Find(const std::string& Name, const std::string& SchemaNamespace) const {
    const auto it = index_.find(Key(Name, SchemaNamespace));
    if (it == index_.end()) return nullptr;
    // The index is kept by Rename; a name set on the class behind its back is not trusted.
    const Entry* best = nullptr;
    for (const auto& e : it->second) {
        const auto& cls = e.wrapper->ClassDef();
        if (cls->Name().IsNull() || cls->Name().str() != Name || UriOf(cls) != SchemaNamespace) continue;
        // The lowest seq marks the earliest position. Example: X has seq 0 and name "A", Y has seq
        // 1 and name "B". After X is renamed to "B" the bucket holds Y, then X, and X is returned.
        if (!best || e.seq < best->seq) best = &e;
    }
    return best ? best->wrapper : nullptr;
}

bool XSDSchemaItemWrapperCol::DoesClassExist(const std::string& Name, const std::string& SchemaNamespace) const {
    return Find(Name, SchemaNamespace) != nullptr;
}

void XSDSchemaItemWrapperCol::AddItem(const WrapperPtr& wrapper) { Append(wrapper); }

void XSDSchemaItemWrapperCol::ThrowNotFound(const std::string& Name, const std::string& SchemaNamespace) {
    throw com::ComError(1, "", "Failed to find the item " + SchemaNamespace + ":" + Name);
}

XSDSchemaItemWrapperCol::WrapperPtr XSDSchemaItemWrapperCol::FindByClassName(const std::string& Name,
                                                                             const std::string& SchemaNamespace) const {
    XSDSchemaItemWrapper* w = Find(Name, SchemaNamespace);
    if (!w) ThrowNotFound(Name, SchemaNamespace);
    return WrapperPtr(w);
}

// Takes out one position only, so with duplicates a later match can still be found afterwards.
void XSDSchemaItemWrapperCol::RemoveByClassName(const std::string& Name, const std::string& SchemaNamespace) {
    XSDSchemaItemWrapper* w = Find(Name, SchemaNamespace);
    if (!w) ThrowNotFound(Name, SchemaNamespace);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == w) return Erase(i);  // the first position is the first match
}

std::size_t XSDSchemaItemWrapperCol::CheckedIndex(int32_t Index) const {
    // Index counts from 1: 1 gives position 0, while 0 and Count() + 1 raise error 9, Visual
    // Basic's "Subscript out of range".
    if (Index < 1 || Index > Count()) com::ThrowVbError(9);
    return static_cast<std::size_t>(Index - 1);
}

XSDSchemaItemWrapperCol::WrapperPtr XSDSchemaItemWrapperCol::Item(int32_t Index) const {
    return items_[CheckedIndex(Index)];
}

// Later items move down by one: after Remove(2) the former item 3 is item 2.
void XSDSchemaItemWrapperCol::Remove(int32_t Index) { Erase(CheckedIndex(Index)); }

}  // namespace bv::parser
