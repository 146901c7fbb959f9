/*
 * Checks what the library's objects have in common: the reference count, the smart pointer built
 * on it, the element name and the helpers for choices and mandatory properties. A small concrete
 * class opens the protected helpers and counts its destructions, so a test can tell exactly when
 * an object is freed. The choice helpers keep their state in a string owned by the caller, which
 * names the selected element and is empty when there is none. Each test therefore drives one
 * string through a sequence of calls, and the order of those calls matters.
 */
#include "bvxmllib5/xml_object_base.h"

#include <gtest/gtest.h>

#include "bvxmllib5/bv_exception.h"
#include "bvxmllib5/smart_ptr.h"

namespace BvXmlLib5 {
namespace {

// A concrete object that counts its destructions and records the events it receives.
class Probe : public CXmlObjectBase {
public:
    // The counter may be null; otherwise it must outlive the object, whose destructor writes to
    // it.
    explicit Probe(int* destroyed = nullptr) : m_destroyed(destroyed) {}

    CXmlObjectBase* GetBase() override { return this; }
    BvString GetNamespace() const override { return BV_T("urn:probe"); }

    // The protected operations, opened for the tests.
    using CXmlObjectBase::Choice_CollectionChanged;
    using CXmlObjectBase::Choice_SelectElement;
    using CXmlObjectBase::Choice_SetElementValid;
    using CXmlObjectBase::FireOnCollectionChangeEvent;
    using CXmlObjectBase::GetElementName;
    using CXmlObjectBase::SetElementName;
    using CXmlObjectBase::Throw_IfElementNameDiffers;
    using CXmlObjectBase::Throw_IfPropertyIsNull;

    CXmlObjectBase* lastSender = nullptr;
    int lastKind = -1;
    void* lastData = reinterpret_cast<void*>(1);
    int events = 0;

protected:
    // Protected, so tests cannot delete a probe directly and have to give up its last reference.
    ~Probe() override {
        if (m_destroyed != nullptr) ++*m_destroyed;
    }
    BvString GetTargetNamespace() const override { return BV_T("urn:target"); }
    void OnEvent(CXmlObjectBase* sender, MsgType kind, void* data) override {
        lastSender = sender;
        lastKind = kind;
        lastData = data;
        ++events;
    }
    void ToXml_Int(CXmlWriter*, bool, const BvChar*, const CXmlSerializationContext&, bool) const override {}
    CXmlElement* FromXml_Int(CXmlElement*, CXmlElement* cursor, const CXmlSerializationContext&, bool) override {
        return cursor;
    }

private:
    int* m_destroyed;
};

// A selection held in a named string (assigning the literal in place trips a false GCC 12
// -Wrestrict warning at -O2).
const BvString kSelectedA(BV_T("A"));

// Runs the action and returns the message of the invalid state exception it throws. Other
// exception types pass through and fail the test. If nothing is thrown, the failure is recorded
// and an empty string is returned.
template <class F>
BvString MessageOfState(F action) {
    try {
        action();
    } catch (const CBvInvalidStateException& e) {
        return e.GetFullMessage();
    }
    // FAIL cannot be used here because it returns without a value, and this function has to return
    // a string.
    ADD_FAILURE() << "no CBvInvalidStateException";
    return BvString();
}

TEST(XmlObjectBase, ReferenceCounting) {
    int destroyed = 0;
    Probe* p = new Probe(&destroyed);
    // A new object starts with a count of 0, so the first AddRef gives 1. Both calls return the
    // count after the change.
    EXPECT_EQ(p->AddRef(), 1);
    EXPECT_EQ(p->AddRef(), 2);
    EXPECT_EQ(p->Release(), 1);
    EXPECT_EQ(destroyed, 0);
    // Reaching 0 destroys the object, so p must not be used after this.
    EXPECT_EQ(p->Release(), 0);
    EXPECT_EQ(destroyed, 1);
}

TEST(SmartPtr, OwnsOneReference) {
    int destroyed = 0;
    {
        CSmartPtr<Probe> a(new Probe(&destroyed));
        {
            CSmartPtr<Probe> b(a);
            CSmartPtr<Probe> c;
            c = b;
            EXPECT_EQ(a->AddRef(), 4);  // a, b, c and this one
            // Gives back the reference taken by hand. Without this the object would outlive all
            // the smart pointers and the counts below would be wrong.
            a->Release();
        }
        EXPECT_EQ(destroyed, 0);
        // Assigning the held object, to itself or as its raw pointer, keeps it alive
        // although the pointer holds its only reference.
        CSmartPtr<Probe>& self = a;
        // Releasing the old object before taking the new reference would destroy it here, since
        // both are the same one.
        a = self;
        EXPECT_EQ(destroyed, 0);
        Probe* raw = a;
        EXPECT_EQ(a = raw, raw);
        EXPECT_EQ(destroyed, 0);
        EXPECT_TRUE(a == raw);
        EXPECT_FALSE(a == nullptr);
        // Replacing drops the old object.
        a = new Probe(&destroyed);
        // The first probe goes at the assignment and its replacement at the end of the block,
        // which makes the 2 expected there.
        EXPECT_EQ(destroyed, 1);
    }
    EXPECT_EQ(destroyed, 2);

    // Empty pointers never touch a count.
    CSmartPtr<Probe> empty;
    CSmartPtr<Probe> copy(empty);
    CSmartPtr<Probe> fromNull(nullptr);
    copy = empty;
    copy = static_cast<Probe*>(nullptr);
    EXPECT_TRUE(copy == nullptr);
    EXPECT_EQ(static_cast<Probe*>(fromNull), nullptr);
}

TEST(XmlObjectBase, CopiesStartWithoutOwner) {
    int destroyed = 0;
    CSmartPtr<Probe> original(new Probe(&destroyed));
    original->SetElementName(BV_T("order"));
    original->AddRef();  // a second owner, which the copy must not inherit
    // The copy also takes over the pointer to the counter, so the end of either object raises
    // destroyed.
    CSmartPtr<Probe> copy(new Probe(*original));
    EXPECT_EQ(copy->GetElementName(), BV_T("order"));
    // The smart pointer holds one reference and this call adds the second. Had the original's
    // count of 2 been copied, the result would be 4.
    EXPECT_EQ(copy->AddRef(), 2);
    copy->Release();
    copy = nullptr;
    EXPECT_EQ(destroyed, 1);
    // Matches the AddRef above; the smart pointer then frees the original at the end of the test.
    original->Release();
}

TEST(XmlObjectBase, ElementNameAndEvents) {
    CSmartPtr<Probe> p(new Probe);
    EXPECT_EQ(p->GetElementName(), BV_T(""));
    p->SetElementName(BV_T("order"));
    EXPECT_EQ(p->GetElementName(), BV_T("order"));
    // The static form sets the name on the object passed to it.
    Probe::SetElementName(p, BV_T("item"));
    EXPECT_EQ(p->GetElementName(), BV_T("item"));
    // The override in Probe hides the const overload of GetBase, so the call has to go through the
    // base type.
    const CXmlObjectBase* constBase = static_cast<const CXmlObjectBase*>(static_cast<Probe*>(p))->GetBase();
    EXPECT_EQ(constBase, static_cast<CXmlObjectBase*>(p));
    EXPECT_EQ(p->GetNamespace(), BV_T("urn:probe"));
}

// The result depends on the current selection and on whether a value is passed. While A is
// selected, a value for B throws and null leaves A alone. With nothing selected, null selects B.
// Once B is selected, a value keeps it and null clears it.
TEST(XmlObjectBase, ChoiceSelectElement) {
    CSmartPtr<Probe> host(new Probe);
    CSmartPtr<Probe> value(new Probe);
    BvString selected = kSelectedA;
    EXPECT_EQ(MessageOfState([&] { host->Choice_SelectElement(BV_T("B"), value, selected); }),
              BV_T("The Property [A] is already set. Only one element within this class bay be set at a time"));
    host->Choice_SelectElement(BV_T("B"), nullptr, selected);
    EXPECT_EQ(selected, BV_T("A"));
    selected.clear();
    host->Choice_SelectElement(BV_T("B"), nullptr, selected);
    EXPECT_EQ(selected, BV_T("B"));
    host->Choice_SelectElement(BV_T("B"), value, selected);
    EXPECT_EQ(selected, BV_T("B"));
    host->Choice_SelectElement(BV_T("B"), nullptr, selected);
    EXPECT_EQ(selected, BV_T(""));
}

// The number is the size of the collection after the change. A filled collection selects its
// element and an emptied one clears it, but emptying B leaves a selection of A untouched. Filling
// B while A is selected throws.
TEST(XmlObjectBase, ChoiceCollectionChanged) {
    CSmartPtr<Probe> host(new Probe);
    BvString selected;
    host->Choice_CollectionChanged(BV_T("B"), 0, selected);
    EXPECT_EQ(selected, BV_T(""));
    host->Choice_CollectionChanged(BV_T("B"), 2, selected);
    EXPECT_EQ(selected, BV_T("B"));
    host->Choice_CollectionChanged(BV_T("B"), 1, selected);
    EXPECT_EQ(selected, BV_T("B"));
    host->Choice_CollectionChanged(BV_T("B"), 0, selected);
    EXPECT_EQ(selected, BV_T(""));
    selected = kSelectedA;
    host->Choice_CollectionChanged(BV_T("B"), 0, selected);
    EXPECT_EQ(selected, BV_T("A"));
    EXPECT_EQ(MessageOfState([&] { host->Choice_CollectionChanged(BV_T("B"), 2, selected); }),
              BV_T("The Property [A] is already set. Only one element within this class bay be set at a time"));
}

TEST(XmlObjectBase, ChoiceSetElementValid) {
    CSmartPtr<Probe> host(new Probe);
    BvString selected = kSelectedA;
    // Passing false clears the selection even though it names A and not B.
    host->Choice_SetElementValid(false, BV_T("B"), selected);
    EXPECT_EQ(selected, BV_T(""));
    host->Choice_SetElementValid(true, BV_T("B"), selected);
    EXPECT_EQ(selected, BV_T("B"));
    host->Choice_SetElementValid(true, BV_T("B"), selected);
    EXPECT_EQ(selected, BV_T("B"));
    selected = kSelectedA;
    // The message has no brackets round the name here, unlike that of the other two helpers. The
    // refused call leaves A selected.
    EXPECT_EQ(MessageOfState([&] { host->Choice_SetElementValid(true, BV_T("B"), selected); }),
              BV_T("The Property A is already set. Only one element within this class bay be set at a time"));
    EXPECT_EQ(selected, BV_T("A"));
}

TEST(XmlObjectBase, PropertyChecks) {
    CSmartPtr<Probe> host(new Probe);
    CSmartPtr<Probe> named(new Probe);
    named->SetElementName(BV_T("Y"));
    try {
        host->Throw_IfPropertyIsNull(nullptr, BV_T("Total"));
        // Reached only if the call above did not throw.
        FAIL();
    } catch (const CBvInvalidParamException& e) {
        EXPECT_EQ(e.GetFullMessage(), BV_T("The Property [Total] is mandatory, it may node be NULL"));
    }
    host->Throw_IfPropertyIsNull(named, BV_T("Total"));
    // A null element passes the name check; the null check is a separate call.
    host->Throw_IfElementNameDiffers(nullptr, BV_T("X"));
    host->Throw_IfElementNameDiffers(named, BV_T("Y"));
    try {
        host->Throw_IfElementNameDiffers(named, BV_T("X"));
        FAIL();
    } catch (const CBvInvalidParamException& e) {
        // The message gives the required name X first and then the actual name Y.
        EXPECT_EQ(e.GetFullMessage(),
                  BV_T("This property requrires an element with the name X the element being set has the element name Y"));
    }
}

}  // namespace
}  // namespace BvXmlLib5
