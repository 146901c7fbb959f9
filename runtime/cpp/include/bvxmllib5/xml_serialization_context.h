// The serialisation context: how lenient a read is, what kind of schema the generated
// classes came from and what the writer adds around the document element.
//
// For now this header holds the schema kind, which the reading tree needs too.
#ifndef BVXMLLIB5_XML_SERIALIZATION_CONTEXT_H
#define BVXMLLIB5_XML_SERIALIZATION_CONTEXT_H

namespace BvXmlLib5 {

/// The kind of schema that generated classes were built from.
enum SchemaType {
    SchemaType_XSD = 0,  // W3C XML Schema: namespaces are significant
    SchemaType_XDR = 1,  // XDR schema: namespaces are significant
    SchemaType_DTD = 2   // DTD: namespaces are ignored; documents are read without namespace processing
};

}  // namespace BvXmlLib5

#endif
