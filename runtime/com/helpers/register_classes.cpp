/*
 * Makes the helper classes creatable by ProgID by pairing each identifier with a factory in the
 * process-wide registry. A registrar object at namespace scope passes the function to the platform
 * during static initialization, so ordinary callers need not run it.
 */
#include "runtime/com/helpers/register_classes.h"

#include "platform/com/class_registry.h"
#include "runtime/com/helpers/big_integer.h"
#include "runtime/com/helpers/binary_file.h"
#include "runtime/com/helpers/decimal.h"
#include "runtime/com/helpers/fast_string.h"
#include "runtime/com/helpers/help_error.h"
#include "runtime/com/helpers/re_parser.h"
#include "runtime/com/helpers/unicode_file.h"
#include "runtime/com/helpers/whitespace_utils.h"
#include "runtime/com/helpers/xml_encoding.h"

namespace BvXmlComHelp5 {

void RegisterHelpClasses() {
    using bv::com::MakeDispatch;
    bv::com::ClassRegistry& r = bv::com::ClassRegistry::Instance();
    // Identifiers come from the same ProgId function as error sources, so an object's errors name
    // the identifier it is created by. A name changed here must change in that class's error
    // reporting as well.
    r.Register(ProgId("REParser"), &MakeDispatch<CREParser>);
    r.Register(ProgId("FastString"), &MakeDispatch<CFastString>);
    r.Register(ProgId("XmlEncoding"), &MakeDispatch<CXmlEncoding>);
    r.Register(ProgId("BinaryFile"), &MakeDispatch<CBinaryFile>);
    r.Register(ProgId("UnicodeFile"), &MakeDispatch<CUnicodeFile>);
    r.Register(ProgId("WhitespaceUtils"), &MakeDispatch<CWhitespaceUtils>);
    r.Register(ProgId("Decimal"), &MakeDispatch<CDecimal>);
    r.Register(ProgId("BigInteger"), &MakeDispatch<CBigInteger>);
}

namespace {
const bv::com::LibraryRegistrar registrar(&RegisterHelpClasses);
}

}  // namespace BvXmlComHelp5
