#include "schema/model/mapping_check.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace bv::schema {

namespace {

struct EnumeratedAttribute {
    std::string_view name;
    std::initializer_list<std::string_view> words;
};

struct ElementRule {
    std::string_view name;
    std::initializer_list<std::string_view> children;
    std::initializer_list<std::string_view> required;
    std::initializer_list<std::string_view> optional;
    std::initializer_list<EnumeratedAttribute> enumerated;
    bool text;  // may hold text other than white space
};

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

const ElementRule* RuleOf(std::string_view name) {
    for (const ElementRule& r : kRules)
        if (r.name == name) return &r;
    return nullptr;
}

bool Contains(std::initializer_list<std::string_view> list, std::string_view s) {
    return std::find(list.begin(), list.end(), s) != list.end();
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

struct Checker {
    XML_Parser parser = nullptr;
    std::vector<const ElementRule*> open;
    std::optional<std::string> fault;

    void Fail(std::string what) {
        if (fault) return;
        fault = "line " + std::to_string(XML_GetCurrentLineNumber(parser)) + ": " + what;
        XML_StopParser(parser, XML_FALSE);
    }

    void Start(const char* name, const char** attrs) {
        const ElementRule* rule = RuleOf(name);
        if (open.empty()) {
            if (!rule || rule->name != "MappingSchema")
                return Fail("the root element is " + Quoted(name) + ", not \"MappingSchema\"");
        } else {
            const ElementRule* parent = open.back();
            if (!rule || !Contains(parent->children, name))
                return Fail("the element " + Quoted(name) + " is not allowed in " + Quoted(parent->name));
        }
        std::vector<std::string_view> seen;
        for (const char** a = attrs; *a; a += 2) {
            std::string_view attr = a[0], value = a[1];
            // Namespace declarations (an XDR reference among them) are no content.
            if (attr == "xmlns" || attr.starts_with("xmlns:")) continue;
            if (!Contains(rule->required, attr) && !Contains(rule->optional, attr))
                return Fail("the attribute " + Quoted(attr) + " is not allowed in " + Quoted(rule->name));
            for (const EnumeratedAttribute& e : rule->enumerated) {
                if (e.name == attr && !Contains(e.words, value))
                    return Fail("the value " + Quoted(value) + " of the attribute " + Quoted(attr) +
                                " is not one of the allowed words");
            }
            seen.push_back(attr);
        }
        for (std::string_view req : rule->required) {
            if (std::find(seen.begin(), seen.end(), req) == seen.end())
                return Fail("the element " + Quoted(rule->name) + " lacks the required attribute " + Quoted(req));
        }
        open.push_back(rule);
    }

    void Text(std::string_view s) {
        if (open.empty() || open.back()->text) return;
        if (s.find_first_not_of(" \t\r\n") != std::string_view::npos)
            Fail("the element " + Quoted(open.back()->name) + " may not hold text");
    }
};

}  // namespace

std::optional<std::string> CheckMappingStructure(std::string_view text) {
    Checker c;
    c.parser = XML_ParserCreate(nullptr);
    XML_SetUserData(c.parser, &c);
    XML_SetElementHandler(
        c.parser,
        [](void* ud, const XML_Char* name, const XML_Char** attrs) { static_cast<Checker*>(ud)->Start(name, attrs); },
        [](void* ud, const XML_Char*) {
            auto* ck = static_cast<Checker*>(ud);
            if (!ck->open.empty()) ck->open.pop_back();
        });
    XML_SetCharacterDataHandler(c.parser, [](void* ud, const XML_Char* s, int len) {
        static_cast<Checker*>(ud)->Text(std::string_view(s, static_cast<std::size_t>(len)));
    });
    // The DOM has accepted the text already; a failure here is one this check stopped.
    if (XML_Parse(c.parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_ERROR && !c.fault) {
        c.fault = "line " + std::to_string(XML_GetCurrentLineNumber(c.parser)) + ": " +
                  XML_ErrorString(XML_GetErrorCode(c.parser));
    }
    XML_ParserFree(c.parser);
    return c.fault;
}

}  // namespace bv::schema
