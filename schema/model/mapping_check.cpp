/*
 * Checks a parsed mapping file against a fixed table of elements and attributes and returns the
 * first fault as text with its line, or nothing if the structure fits. The walk goes through the
 * tree in document order, keeping the rules of the open elements on a stack so that each child is
 * judged by its parent's rule. Order and number of child elements are not checked, nor are values
 * of attributes without a word list.
 */
#include "schema/model/mapping_check.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace bv::schema {

namespace {

// An attribute whose value must be one of the given words, matched with regard to case: "CS"
// passes for Language, "cs" does not.
struct EnumeratedAttribute {
    std::string_view name;
    std::initializer_list<std::string_view> words;
};

// What one element may hold. An attribute in neither required nor optional is refused, so one
// listed in enumerated must be in one of those two as well.
struct ElementRule {
    std::string_view name;
    std::initializer_list<std::string_view> children;
    std::initializer_list<std::string_view> required;
    std::initializer_list<std::string_view> optional;
    std::initializer_list<EnumeratedAttribute> enumerated;
    bool text;  // may hold text other than white space
};

// Each name used as a child needs an entry of its own here, since an element without a rule is
// refused even where its parent allows it.
const ElementRule kRules[] = {
    {"MappingSchema", {"Class", "Enum", "Namespace"}, {"Language"}, {"CollectionMapping", "NamespacePrefix"},
     {{"Language", {"CPP", "CS", "Java", "VB6", "None"}},
      {"CollectionMapping", {"Original", "PostfixCol", "Pluralize"}}},
     false},
    {"Class", {"Description", "Remarks", "Enum", "Attribute"}, {"LongName"},
     {"Name", "MappedClassColName", "MappedClassName"}, {}, false},
    {"Attribute", {"Description", "Remarks"}, {"Name"},
     {"DefaultValue", "MappedIsValidMember", "MappedSetValidName", "MappedIsValidName", "MappedMemberName",
      "MappedDisplayName", "MappedSetterName", "MappedGetterName", "MappedHelpFileName", "FormatOverride"},
     {}, false},
    {"Enum", {"Value"}, {"Name"}, {"MappedEnumColName", "MappedEnumName"}, {}, false},
    {"Value", {}, {"Value"}, {"MappedValue"}, {}, false},
    {"Namespace", {}, {"SchemaNamespace"}, {"SchemaAlias", "ClassNamespace"}, {}, false},
    {"Description", {}, {}, {}, {}, true},
    {"Remarks", {}, {}, {}, {}, true},
};

// Gives null for an unknown element, which the caller must test before using the rule. The
// pointers stay valid because the table is static.
const ElementRule* RuleOf(std::string_view name) {
    for (const ElementRule& r : kRules)
        if (r.name == name) return &r;
    return nullptr;
}

bool Contains(std::initializer_list<std::string_view> list, std::string_view s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::optional<std::string> CheckMappingStructure(const xml::Node& root) {
    std::optional<std::string> fault;
    // Lines are where the DOM read each element's start tag; text answers its element's.
    auto fail = [&](const xml::Node& at, const std::string& what) {
        fault = "line " + std::to_string(at.sourceLine()) + ": " + what;
    };
    // Holds one rule for each ancestor of the current node, so back() is the parent's rule and an
    // empty stack means the walk is at its starting node.
    std::vector<const ElementRule*> open;
    // Walked without recursion, so a deeply nested file costs no stack.
    xml::Node n = root;
    while (n) {
        const xml::NodeType type = n.nodeType();
        if (type == xml::NODE_ELEMENT) {
            const std::string name = n.nodeName();
            const ElementRule* rule = RuleOf(name);
            if (open.empty()) {
                if (!rule || rule->name != "MappingSchema") {
                    fail(n, "the root element is " + Quoted(name) + ", not \"MappingSchema\"");
                    return fault;
                }
            } else if (!rule || !Contains(open.back()->children, name)) {
                // Covers both an unknown element and a known one in the wrong place, such as Value
                // directly under Class.
                fail(n, "the element " + Quoted(name) + " is not allowed in " + Quoted(open.back()->name));
                return fault;
            }
            const xml::NamedNodeMap attrs = n.attributes();
            std::vector<std::string> names;
            for (long i = 0, count = attrs.length(); i < count; ++i) {
                const xml::Node a = attrs.item(i);
                const std::string attr = a.nodeName();
                // Namespace declarations (an XDR reference among them) are no content.
                if (attr == "xmlns" || attr.starts_with("xmlns:")) continue;
                // Names are compared with their prefix, so any prefixed attribute other than a
                // namespace declaration fails here.
                if (!Contains(rule->required, attr) && !Contains(rule->optional, attr)) {
                    fail(n, "the attribute " + Quoted(attr) + " is not allowed in " + Quoted(rule->name));
                    return fault;
                }
                const std::string value = a.nodeValue();
                for (const EnumeratedAttribute& e : rule->enumerated) {
                    if (e.name == attr && !Contains(e.words, value)) {
                        fail(n, "the value " + Quoted(value) + " of the attribute " + Quoted(attr) +
                                    " is not one of the allowed words");
                        return fault;
                    }
                }
                // Collected for the check below, which can run only after all the attributes have
                // been seen.
                names.push_back(attr);
            }
            // Asks only that the attribute is there; an empty value passes unless a word list
            // applies.
            for (std::string_view req : rule->required) {
                if (std::find(names.begin(), names.end(), req) == names.end()) {
                    fail(n, "the element " + Quoted(rule->name) + " lacks the required attribute " + Quoted(req));
                    return fault;
                }
            }
            // Only an element with children is pushed, because only the climb back from a child
            // pops it. The continue skips the step to the next sibling until the children are
            // done.
            if (n.firstChild()) {
                open.push_back(rule);
                n = n.firstChild();
                continue;
            }
        } else if ((type == xml::NODE_TEXT || type == xml::NODE_CDATA_SECTION) && !open.empty() && !open.back()->text) {
            // Line breaks and indentation between elements arrive as text nodes and must pass.
            if (n.nodeValue().find_first_not_of(" \t\r\n") != std::string::npos) {
                fail(n.parentNode(), "the element " + Quoted(open.back()->name) + " may not hold text");
                return fault;
            }
        }
        // Climbs until a node has a next sibling, popping one rule per level to keep the stack in
        // step. From a last Value inside a last Enum of a Class that has a sibling, it climbs
        // twice, leaving only the MappingSchema rule.
        while (n != root && !n.nextSibling()) {
            n = n.parentNode();
            open.pop_back();
        }
        // Stops before the root's own siblings, which are not part of the check; a root without
        // children ends here too.
        if (n == root) break;
        n = n.nextSibling();
    }
    return fault;
}

}  // namespace bv::schema
