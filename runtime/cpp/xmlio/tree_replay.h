// Writes a reading tree back through any CXmlWriter: each element's attributes, then its
// text, then its children. Used by tests and benchmarks to turn one document into another
// form.
#ifndef BVXMLLIB5_XMLIO_TREE_REPLAY_H
#define BVXMLLIB5_XMLIO_TREE_REPLAY_H

#include "bvxmllib5/xml_document.h"
#include "bvxmllib5/xml_writer.h"

namespace BvXmlLib5 {

/// Replays `root` and its subtree into `writer` without recursion. Attributes in the xmlns
/// namespace are left out (the writer declares what it needs).
BVXML_API void ReplayTree(const CXmlElement* root, CXmlWriter& writer);

}  // namespace BvXmlLib5

#endif
