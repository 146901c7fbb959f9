// A reference to an element type ("element" in an ElementType or group, or the loader's
// reference to a synthetic group type), with its occurrences.
#pragma once

#include <string>

#include "parser/xdr/xdr_extensions.h"

namespace bv::xdr {

class XdrElementType;

class XdrElement final : public com::DispatchImpl<XdrElement>, public com::ModelNode, public XdrExtensions {
public:
    static constexpr const char* kClassName = "XdrElement";
    static const com::DispatchTable<XdrElement>& Table();

    XdrElement();
    ~XdrElement() override;

    std::string MaxOccurs() const { return maxOccurs_; }
    std::string MinOccurs() const { return minOccurs_; }
    Ptr<XdrElementType> ElementType() const;  // null until linked

    // Library-internal; the occurrences are checked (613).
    void SetMaxOccurs(const std::string& v);
    void SetMinOccurs(const std::string& v);
    // The "type" attribute of the reference (Dispatch::TypeName is the class name).
    const std::string& RefTypeName() const noexcept { return typeName_; }
    void SetRefTypeName(std::string v) { typeName_ = std::move(v); }
    void SetElementType(Ptr<XdrElementType> v);
    // Where the reference was read (1-based line and column), for the faults of linking.
    void SetSource(long line, long column) noexcept {
        sourceLine_ = line;
        sourceColumn_ = column;
    }
    long SourceLine() const noexcept { return sourceLine_; }
    long SourceColumn() const noexcept { return sourceColumn_; }

    void TraceRefs(const std::function<void(const com::Object*)>& visit) const override;
    void DropRefs(std::vector<Ptr<com::Object>>& sink) override;

private:
    long sourceLine_ = 0, sourceColumn_ = 0;
    Ptr<XdrElementType> link_;
    std::string maxOccurs_ = "1", minOccurs_ = "1", typeName_;
};

}  // namespace bv::xdr
