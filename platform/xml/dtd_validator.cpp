#include "platform/xml/dtd_validator.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/SAX2.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>

#include <memory>
#include <mutex>
#include <optional>

#include "platform/xml/dtd_location.h"
#include "platform/xml/xml_config.h"

namespace bv::xml::detail {
namespace {

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// The first error libxml2 reports while installed (warnings and namespace remarks do not
// count: the validation is of DTD validity only, names taken as written).
class ErrorTrap {
public:
    ErrorTrap() : oldFn_(xmlStructuredError), oldCtx_(xmlStructuredErrorContext) { xmlSetStructuredErrorFunc(this, &On); }
    ~ErrorTrap() { xmlSetStructuredErrorFunc(oldCtx_, oldFn_); }
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    bool have = false;
    std::string message;
    std::string file;
    int line = 0;
    int column = 0;
    const xmlNode* node = nullptr;

private:
    static void On(void* ctx, xmlErrorPtr e) {
        auto* t = static_cast<ErrorTrap*>(ctx);
        if (t->have || !e || e->level == XML_ERR_WARNING || e->domain == XML_FROM_NAMESPACE) return;
        t->have = true;
        t->message = e->message ? e->message : "The document is not valid";
        while (!t->message.empty() && (t->message.back() == '\n' || t->message.back() == ' ')) t->message.pop_back();
        if (!t->message.empty() && t->message.back() != '.') t->message += '.';
        if (e->file) t->file = e->file;
        t->line = e->line;
        t->column = e->int2;
        t->node = static_cast<const xmlNode*>(e->node);
    }
    xmlStructuredErrorFunc oldFn_;
    void* oldCtx_;
};

// What the DTD parse may read: the external subset once, from the file already resolved.
struct LoadState {
    std::string subsetPath;
    bool inExternalSubset = false;
    bool subsetGiven = false;
};

void ExternalSubset(void* ctx, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId);

// Our parses are known by their external-subset handler; others (schema reading, say) keep
// whatever loader was installed before.
bool IsOurs(xmlParserCtxtPtr ctxt) { return ctxt && ctxt->sax && ctxt->sax->externalSubset == &ExternalSubset && ctxt->_private; }

xmlParserInputPtr Give(xmlParserCtxtPtr ctxt) {
    auto* s = static_cast<LoadState*>(ctxt->_private);
    if (s->inExternalSubset && !s->subsetGiven && !s->subsetPath.empty()) {
        s->subsetGiven = true;
        return xmlNewInputFromFile(ctxt, s->subsetPath.c_str());
    }
    // Every other external entity (parameter entities included) is empty.
    return xmlNewStringInputStream(ctxt, X(""));
}

xmlExternalEntityLoader g_previousLoader = nullptr;

// Parameter entities reach the process-wide loader, not the parse's resolveEntity.
xmlParserInputPtr Loader(const char* url, const char* id, xmlParserCtxtPtr ctxt) {
    if (IsOurs(ctxt)) return Give(ctxt);
    return g_previousLoader ? g_previousLoader(url, id, ctxt) : nullptr;
}

xmlParserInputPtr Resolve(void* ctx, const xmlChar*, const xmlChar*) { return Give(static_cast<xmlParserCtxtPtr>(ctx)); }

void ExternalSubset(void* ctx, const xmlChar* name, const xmlChar* publicId, const xmlChar* systemId) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(ctx);
    auto* s = static_cast<LoadState*>(ctxt->_private);
    s->inExternalSubset = true;
    xmlSAX2ExternalSubset(ctx, name, publicId, systemId);
    s->inExternalSubset = false;
}

struct DocFree {
    void operator()(xmlDocPtr d) const { xmlFreeDoc(d); }
};
struct CtxtFree {
    void operator()(xmlParserCtxtPtr c) const { xmlFreeParserCtxt(c); }
};
struct ValidFree {
    void operator()(xmlValidCtxtPtr v) const { xmlFreeValidCtxt(v); }
};

// A copy of the tree for libxml2, each node pointing back at its record. Answers the first
// element nested deeper than libxml2's validation can take (it recurses per level), or null.
const NodeRec* CopyTree(const NodeRec* docNode, xmlDocPtr out) {
    const NodeRec* tooDeep = nullptr;
    int depth = 1;
    const NodeRec* root = nullptr;
    for (const NodeRec* c = docNode->first; c; c = c->next) {
        if (c->type == NODE_ELEMENT) root = c;
    }
    if (!root) return nullptr;
    // Names go over as libxml2 builds them: a prefixed name as its namespace and local part,
    // namespace declarations as such, so that the DTD's prefixed names ("xml:lang") match.
    std::string name, an, av, prefix;
    auto nsFor = [&](xmlNodePtr x, const NodeRec* named) -> xmlNsPtr {
        prefix.assign(named->Prefix());
        if (xmlNsPtr ns = xmlSearchNs(out, x, X(prefix.c_str()))) return ns;
        // A prefix bound nowhere in the copy (a node created with its namespace): declared here.
        std::string uri(named->Ns());
        return xmlNewNs(x, X(uri.c_str()), X(prefix.c_str()));
    };
    auto newElement = [&](const NodeRec* e, xmlNodePtr parent) {
        name.assign(e->prefixLen ? e->Local() : e->Name());
        xmlNodePtr x = xmlNewDocNode(out, nullptr, X(name.c_str()), nullptr);
        if (!x) throw std::bad_alloc();
        x->_private = const_cast<NodeRec*>(e);
        if (parent) xmlAddChild(parent, x);
        else xmlDocSetRootElement(out, x);
        for (const NodeRec* a = e->attrs; a; a = a->next) {
            if (a->Ns() != kXmlnsNamespace) continue;
            av.assign(a->Value());
            an.assign(a->Name().size() == 5 ? std::string_view() : a->Local());
            if (!xmlNewNs(x, X(av.c_str()), an.empty() ? nullptr : X(an.c_str()))) throw std::bad_alloc();
        }
        if (e->prefixLen) xmlSetNs(x, nsFor(x, e));
        for (const NodeRec* a = e->attrs; a; a = a->next) {
            if (a->Ns() == kXmlnsNamespace) continue;
            av.assign(a->Value());
            xmlAttrPtr made;
            if (a->prefixLen) {
                an.assign(a->Local());
                made = xmlNewNsProp(x, nsFor(x, a), X(an.c_str()), X(av.c_str()));
            } else {
                an.assign(a->Name());
                made = xmlNewProp(x, X(an.c_str()), X(av.c_str()));
            }
            if (!made) throw std::bad_alloc();
        }
        return x;
    };
    xmlNodePtr top = newElement(root, nullptr);
    const NodeRec* n = root->first;
    xmlNodePtr parent = top;
    // Walked without recursion, so depth costs no stack.
    while (n) {
        xmlNodePtr x = nullptr;
        switch (n->type) {
        case NODE_ELEMENT: x = newElement(n, parent); break;
        case NODE_TEXT: x = xmlNewDocTextLen(out, X(n->Value().data()), static_cast<int>(n->valueLen)); break;
        case NODE_CDATA_SECTION: x = xmlNewCDataBlock(out, X(n->Value().data()), static_cast<int>(n->valueLen)); break;
        default: break;  // comments and PIs do not bear on validity
        }
        if (x && n->type != NODE_ELEMENT) {
            x->_private = const_cast<NodeRec*>(n);
            xmlAddChild(parent, x);
        }
        if (n->type == NODE_ELEMENT && !tooDeep && depth + 1 > config::kMaxValidationDepth) tooDeep = n;
        if (n->type == NODE_ELEMENT && n->first) {
            parent = x;
            n = n->first;
            ++depth;
            continue;
        }
        while (n != root && !n->next) {
            n = n->parent;
            parent = parent->parent;
            --depth;
        }
        if (n == root) break;
        n = n->next;
    }
    return tooDeep;
}

// Where a node was read: its own element's start tag, or the nearest read ancestor's.
SourcePos PositionOf(const xmlNode* x) {
    for (; x; x = x->parent) {
        const auto* rec = static_cast<const NodeRec*>(x->_private);
        if (x->type == XML_DOCUMENT_NODE) break;
        if (!rec) continue;
        for (const NodeRec* r = rec; r; r = r->parent) {
            SourcePos p = SourcePosOf(r);
            if (p.line) return p;
            if (r->type == NODE_DOCUMENT) break;
        }
        break;
    }
    return SourcePos{0, 0};
}

}  // namespace

ParseError ValidateTree(const DocumentData& doc, const std::string& documentPath, bool& unavailable, std::string& why) {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        g_previousLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(&Loader);
    });
    unavailable = false;
    ParseError r;
    const DoctypeInfo& dt = doc.doctype();
    const NodeRec* doctype = nullptr;
    for (const NodeRec* c = doc.docNode()->first; c; c = c->next) {
        if (c->type == NODE_DOCUMENT_TYPE) doctype = c;
    }
    if (!doctype) return r;

    LoadState state;
    if (dt.external) {
        std::optional<std::string> path = ResolveDtdLocation(dt.systemId, dt.publicId, documentPath);
        if (!path) {
            unavailable = true;
            why = "The DTD '" + (dt.systemId.empty() ? dt.publicId : dt.systemId) +
                  "' is neither a local file nor mapped to one by an XML catalog.";
            return r;
        }
        state.subsetPath = *path;
    }

    // The DOCTYPE as written, on its own line of the document so that errors in the internal
    // subset keep their lines, and an empty root element.
    std::string text(dt.line > 1 ? dt.line - 1 : 0, '\n');
    text.append(doctype->Value());
    text += "<";
    text.append(doctype->Name());
    text += "/>";

    ErrorTrap trap;
    std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) throw std::bad_alloc();
    ctxt->_private = &state;
    ctxt->sax->resolveEntity = &Resolve;
    ctxt->sax->externalSubset = &ExternalSubset;
    std::unique_ptr<xmlDoc, DocFree> dtdDoc(xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr,
                                                              "UTF-8", XML_PARSE_DTDLOAD | XML_PARSE_NONET | XML_PARSE_NOWARNING));
    auto fail = [&](SourcePos p) {
        r.errorCode = kErrorValidation;
        r.reason = trap.message;
        r.line = p.line ? static_cast<long>(p.line) : 1;
        r.linepos = p.column ? static_cast<long>(p.column) : 1;
        return r;
    };
    if (trap.have || !dtdDoc) {
        if (!trap.have) trap.message = "The DTD could not be read.";
        if (!trap.file.empty()) {
            // A fault in the external subset: named with its file and line.
            trap.message += " (in '" + trap.file + "', line " + std::to_string(trap.line) + ")";
            return fail(SourcePos{dt.line, 1});
        }
        return fail(SourcePos{static_cast<uint32_t>(trap.line > 0 ? trap.line : dt.line),
                              static_cast<uint32_t>(trap.column > 0 ? trap.column : 1)});
    }
    xmlNodePtr dummy = xmlDocGetRootElement(dtdDoc.get());
    if (dummy) {
        xmlUnlinkNode(dummy);
        xmlFreeNode(dummy);
    }
    if (const NodeRec* deep = CopyTree(doc.docNode(), dtdDoc.get())) {
        trap.message = "The element '" + std::string(deep->Name()) + "' is nested deeper than " +
                       std::to_string(config::kMaxValidationDepth) + " levels, beyond which DTD validation is not done.";
        return fail(SourcePosOf(deep));
    }
    std::unique_ptr<xmlValidCtxt, ValidFree> v(xmlNewValidCtxt());
    if (!v) throw std::bad_alloc();
    // The declarations' own constraints (no name twice in mixed content, an ID attribute
    // #IMPLIED or #REQUIRED, a default among its enumeration, ...), which libxml2 checks
    // while it reads a DTD to validate, not in xmlValidateDocument.
    for (xmlDtdPtr subset : {dtdDoc->intSubset, dtdDoc->extSubset}) {
        for (xmlNodePtr d = subset ? subset->children : nullptr; d && !trap.have; d = d->next) {
            if (d->type == XML_ELEMENT_DECL) xmlValidateElementDecl(v.get(), dtdDoc.get(), reinterpret_cast<xmlElementPtr>(d));
            else if (d->type == XML_ATTRIBUTE_DECL)
                xmlValidateAttributeDecl(v.get(), dtdDoc.get(), reinterpret_cast<xmlAttributePtr>(d));
        }
    }
    if (trap.have) return fail(SourcePos{dt.line, 1});
    if (xmlValidateDocument(v.get(), dtdDoc.get()) || !trap.have) return r;
    return fail(PositionOf(trap.node));
}

}  // namespace bv::xml::detail
