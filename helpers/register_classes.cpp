/*
 * Enters a factory for each helper class in the shared class registry under the class's `kSource`
 * name.
 */
#include "helpers/register_classes.h"

#include "helpers/bv_collection.h"
#include "helpers/file_system.h"
#include "helpers/string_buffer.h"
#include "helpers/string_utils.h"
#include "helpers/xfile.h"
#include "platform/com/class_registry.h"

namespace bv::helpers {

void RegisterHelperClasses() {
    auto& r = com::ClassRegistry::Instance();
    r.Register(BVCollection::kSource, &com::MakeDispatch<BVCollection>);
    r.Register(StringBuffer::kSource, &com::MakeDispatch<StringBuffer>);
    r.Register(StringUtils::kSource, &com::MakeDispatch<StringUtils>);
    r.Register(XFile::kSource, &com::MakeDispatch<XFile>);
    r.Register(FileSystem::kSource, &com::MakeDispatch<FileSystem>);
}

namespace {
// Being at namespace scope, this object is constructed during static initialization and hands the
// function over then, without an explicit call.
const com::LibraryRegistrar registrar(&RegisterHelperClasses);
}

}  // namespace bv::helpers
