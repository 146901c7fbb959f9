// The classes of the helper library by ProgID: "BvXmlComHelp5.<Class>.1" (and the
// version-independent "BvXmlComHelp5.<Class>") for REParser, FastString, XmlEncoding,
// BinaryFile, UnicodeFile, WhitespaceUtils, Decimal and BigInteger.
#pragma once

namespace BvXmlComHelp5 {

// Registers them with com::ClassRegistry; runs when the library is loaded, and again on
// demand (idempotent) for programs that reach the library only by ProgID.
void RegisterHelpClasses();

}  // namespace BvXmlComHelp5
