// ClassRegistry: creates objects by ProgID. Each library registers its classes once, when
// it is loaded, through a static registrar in its source; its Register...() entry point
// does the same on demand, for static links and tests. ProgIDs compare without regard to
// case. A versioned ProgID ("Lib.Class.1", "Lib.Class.6.0") also answers to its
// version-independent name ("Lib.Class"), which goes to the highest version registered.
// Only registered classes can be created: nothing is ever loaded from a path a document
// names.
//
// In a library's source:
//   void RegisterSchemaClasses() {
//       ClassRegistry& r = ClassRegistry::Instance();
//       r.Register("BVSchemaLib5.Schema.1", &MakeDispatch<Schema>);  // also "BVSchemaLib5.Schema"
//   }
//   namespace { const LibraryRegistrar registrar(&RegisterSchemaClasses); }
// A program that reaches a library only by ProgID calls its Register...() once: a linker
// that drops unreferenced shared libraries (--as-needed) would otherwise never load it.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/text/case_fold.h"

namespace bv::com {

class ClassRegistry {
public:
    using Factory = Ptr<Dispatch> (*)();

    static ClassRegistry& Instance();

    // Registers (or replaces) the class under `progId`. An empty ProgID or one that is
    // nothing but a version throws E_INVALIDARG.
    void Register(std::string_view progId, Factory factory);
    bool IsRegistered(std::string_view progId) const;
    // A new object of the class, or null when the ProgID is not registered.
    Ptr<Dispatch> TryCreate(std::string_view progId) const;
    // The ProgIDs as registered (versioned ones as given), sorted without case.
    std::vector<std::string> ProgIds() const;

private:
    struct Entry {
        std::string progId;         // as registered
        Factory factory = nullptr;
        std::vector<int> version;   // empty for a version-independent registration
        bool derived = false;       // a version-independent name taken from a versioned one
    };

    Factory Find(std::string_view progId) const;

    mutable std::mutex mutex_;
    std::unordered_map<std::string, Entry, text::CaseInsensitiveHash, text::CaseInsensitiveEqual> classes_;
};

// A new object of the class registered under `progId`; 429 "ActiveX component can't
// create object" naming the ProgID when there is none.
Ptr<Dispatch> CreateObject(std::string_view progId);

// The factory of a class that is default-constructible.
template <class T>
Ptr<Dispatch> MakeDispatch() {
    return Ptr<Dispatch>(MakePtr<T>());
}

// A static object of this type in a library's source runs the library's Register...()
// entry point when the library is loaded.
struct LibraryRegistrar {
    explicit LibraryRegistrar(void (*registerClasses)()) { registerClasses(); }
};

// Registers the classes of this library: "VBA.Collection" and "Scripting.Dictionary".
void RegisterComClasses();

}  // namespace bv::com
