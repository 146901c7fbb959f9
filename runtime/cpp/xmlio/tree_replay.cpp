/*
 * Walks the tree depth first with an explicit stack of open elements, so nesting depth costs heap
 * memory rather than call stack.
 */
#include "runtime/cpp/xmlio/tree_replay.h"

#include <vector>

namespace BvXmlLib5 {

void ReplayTree(const CXmlElement* root, CXmlWriter& writer) {
    static const BvString xmlns = BV_T("http://www.w3.org/2000/xmlns/");
    if (root == nullptr) return;
    std::vector<const CXmlElement*> open;  // elements started, innermost last
    const CXmlElement* next = root;
    for (;;) {
        if (next != nullptr) {
            writer.WriteStartElement(next->GetLocalName(), next->GetNamespaceURI());
            for (const CXmlAttribute* a : next->GetAttributes())
                if (a->GetNamespaceURI() != xmlns)
                    writer.WriteAttributeNsString(a->GetLocalName(), a->GetNamespaceURI(), a->GetValue());
            if (!next->GetText().empty()) writer.WriteString(next->GetText());
            open.push_back(next);
            next = next->GetFirstElement();
            continue;
        }
        // The innermost open element has no more children.
        const CXmlElement* done = open.back();
        open.pop_back();
        writer.WriteEndElement();
        // Returning here, before the sibling lookup, keeps the walk inside the subtree: siblings
        // of root are not written.
        if (open.empty()) return;
        // A null sibling makes the next pass close the parent, now on top of the stack.
        next = done->GetNextSiblingElement();
    }
}

}  // namespace BvXmlLib5
