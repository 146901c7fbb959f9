#include "parser/dtd/dtd_exception.h"

namespace bv::dtd {

CDTDParserException::CDTDParserException(std::string inputName, std::string message, int line,
                                         int column)
    : CDTDParserException(std::move(inputName), std::move(message), std::string(), line, column) {}

CDTDParserException::CDTDParserException(std::string inputName, std::string message,
                                         std::string tokenText, int line, int column)
    : CDTDException(std::move(message)),
      m_inputName(std::move(inputName)),
      m_tokenText(std::move(tokenText)),
      m_line(line),
      m_column(column) {}

std::string CDTDParserException::Description() const {
    std::string out = "DTD Parser Error: \n" + Message();
    if (!m_tokenText.empty()) out += "': '" + m_tokenText + "'";
    out += "\nIn file: " + m_inputName;
    out += "\nLine: " + std::to_string(m_line) + ", Column: " + std::to_string(m_column);
    return out;
}

}  // namespace bv::dtd
