// ClassFactory: the library's class factory, which the engine calls by name
// (CreateNamedClass, EnumConverter) and the classes use to make their children. There is
// one, made on first use together with the class descriptions that name it. Making it sets
// the runtime's default context to XSD and registers "xs" there for the XML Schema instance
// namespace, so every written root declares that prefix.
#pragma once

#include <cstdint>
#include <string>

#include "platform/com/dispatch_impl.h"
#include "wizard/project/enum_conversions.h"
#include "wizard/project/enums.h"

namespace bv::wizproj {

class ClassFactory final : public bv::com::DispatchImpl<ClassFactory> {
public:
    using ObjectPtr = bv::com::Ptr<bv::com::Dispatch>;

    // The library's factory.
    static const bv::com::Ptr<ClassFactory>& Instance();

    // A new object of an element class (1 to 10); 0 is error 1, any other id error 2.
    ObjectPtr CreateClass(BVWizProjLib5_Classes eCls);
    // The same, written as `strElementName`.
    ObjectPtr CreateNamedClass(BVWizProjLib5_Classes eCls, const std::string& strElementName);
    // A new collection (11 or 12) initialised with the four values; anything else is error 9.
    ObjectPtr CreateClassCollection(BVWizProjLib5_Classes eCls, const std::string& strElementName,
                                    const std::string& strElementNamespaceUri, int32_t iMinOccurs, int32_t iMaxOccurs);
    // The library has no enumeration collections: always error 9.
    ObjectPtr CreateEnumCollection(int32_t eCls, const std::string& strElementNamespace,
                                   const std::string& strElementName, int32_t iMinOccurs, int32_t iMaxOccurs);
    // The converter the engine calls for enumeration attributes, made on first use.
    bv::com::Ptr<EnumConversions> EnumConverter();

    // C++ callers: CreateNamedClass for an id whose class is C.
    template <class C>
    bv::com::Ptr<C> CreateNamed(BVWizProjLib5_Classes eCls, const std::string& strElementName) {
        return bv::com::ptr_cast<C>(CreateNamedClass(eCls, strElementName));
    }

    static const bv::com::DispatchTable<ClassFactory>& Table();

private:
    ClassFactory();

    bv::com::Ptr<EnumConversions> converter_;
};

}  // namespace bv::wizproj
