// The exceptions of the DTD reader: CDTDException for a file that cannot be opened or a
// model that cannot be built, CDTDParserException for a fault in the DTD text.
#pragma once

#include <string>

namespace bv::dtd {

class CDTDException {
public:
    explicit CDTDException(std::string message) : m_message(std::move(message)) {}
    virtual ~CDTDException() = default;
    CDTDException(const CDTDException&) = default;
    CDTDException& operator=(const CDTDException&) = default;

    const std::string& Message() const noexcept { return m_message; }

private:
    std::string m_message;
};

// Line and column are 1-based; the column is that of the last character read.
class CDTDParserException : public CDTDException {
public:
    CDTDParserException(std::string inputName, std::string message, int line, int column);
    CDTDParserException(std::string inputName, std::string message, std::string tokenText,
                        int line, int column);
    ~CDTDParserException() override = default;
    CDTDParserException(const CDTDParserException&) = default;
    CDTDParserException& operator=(const CDTDParserException&) = default;

    const std::string& InputName() const noexcept { return m_inputName; }
    const std::string& TokenText() const noexcept { return m_tokenText; }
    int Line() const noexcept { return m_line; }
    int Column() const noexcept { return m_column; }

    // The text the component reports: "DTD Parser Error: \n", the message, the token
    // (when there is one), the input name and the position.
    std::string Description() const;

private:
    std::string m_inputName;
    std::string m_tokenText;
    int m_line = 0;
    int m_column = 0;
};

}  // namespace bv::dtd
