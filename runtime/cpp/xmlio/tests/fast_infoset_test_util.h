// Helpers of the Fast Infoset tests: octets from and to hexadecimal, loading bytes, and a
// printout of a reading tree to compare trees by.
#ifndef BVXMLLIB5_XMLIO_TESTS_FAST_INFOSET_TEST_UTIL_H
#define BVXMLLIB5_XMLIO_TESTS_FAST_INFOSET_TEST_UTIL_H

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bvxmllib5/bv_zip.h"
#include "bvxmllib5/fast_infoset_writer.h"
#include "bvxmllib5/xml_document.h"
#include "runtime/cpp/xmlio/tests/xml_test_util.h"

namespace BvXmlLib5 {

/// "E0 00 00 01" as octets (blanks ignored).
inline std::string Octets(const std::string& hex) {
    std::string out;
    // -1 means no first digit is waiting. Digits pair up in order across blanks: in "E0" the 14 is
    // held, then 14 * 16 + 0 gives 224. A last digit without a partner adds nothing.
    int high = -1;
    for (char c : hex) {
        int v;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else
            continue;
        if (high < 0) {
            high = v;
        } else {
            out += static_cast<char>(high * 16 + v);
            high = -1;
        }
    }
    return out;
}

/// Octets as "E0 00 00 01".
inline std::string Hex(const std::string& octets) {
    std::string out;
    char b[4];
    // Read as unsigned, since a negative char would widen to an int that prints as FFFFFFE0, not
    // E0.
    for (unsigned char c : octets) {
        std::snprintf(b, sizeof b, "%02X", c);
        if (!out.empty()) out += ' ';
        out += b;
    }
    return out;
}

inline std::string OctetsOf(const CFastInfosetWriter& writer) {
    const CBinaryData data = writer.GetXmlBinary();
    // The length is passed along because the octets contain zeros, at which a plain C string would
    // end.
    return std::string(reinterpret_cast<const char*>(data.GetData()), data.GetLength());
}

inline void LoadOctets(CXmlDocument& doc, const std::string& bytes) {
    doc.LoadXmlStream(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

inline std::string Deflated(const std::string& bytes, CompressionType type) {
    auto* buffer = new std::uint8_t[bytes.size()];
    std::memcpy(buffer, bytes.data(), bytes.size());
    std::uint32_t length = static_cast<std::uint32_t>(bytes.size());
    // Compress takes the addresses of pointer and length, so both are read again after the call,
    // and the result is copied out before the buffer is freed.
    CBvZip::Compress(&buffer, &length, type);
    std::string out(reinterpret_cast<const char*>(buffer), length);
    delete[] buffer;
    return out;
}

/// The tree as text: one line per element (depth, {URI}name, attributes, text), in
/// document order, without recursion.
inline std::string TreeText(const CXmlElement* root) {
    std::string out;
    // Elements still to print, with their depth. The root must not be null, as it is dereferenced
    // at once.
    std::vector<std::pair<const CXmlElement*, int>> stack{{root, 0}};
    while (!stack.empty()) {
        // A copy, because pop_back destroys the entry.
        auto [e, depth] = stack.back();
        stack.pop_back();
        // Prefixes are left out, so trees that differ only in prefixes print alike; attributes
        // keep their stored order, so a different order shows.
        out += std::to_string(depth) + " {" + U8(e->GetNamespaceURI()) + "}" + U8(e->GetLocalName());
        for (const CXmlAttribute* a : e->GetAttributes())
            out += " {" + U8(a->GetNamespaceURI()) + "}" + U8(a->GetLocalName()) + "=[" + U8(a->GetValue()) + "]";
        out += " text=[" + U8(e->GetText()) + "]\n";
        std::vector<const CXmlElement*> children;
        for (const CXmlElement* c = e->GetFirstElement(); c != nullptr; c = c->GetNextSiblingElement())
            children.push_back(c);
        // Pushed last to first, so the first child is popped next and its whole subtree is printed
        // before its sibling.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.emplace_back(*it, depth + 1);
    }
    return out;
}

}  // namespace BvXmlLib5

#endif
