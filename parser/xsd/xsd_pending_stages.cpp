// The stages of the read that come with later work. The driver calls none of them while
// its switch in xsd_stages.h is off; each is replaced here by the real call, or moves to
// its own source, when its switch goes on.
#include "parser/xsd/xsd_global.h"
#include "platform/com/com_error.h"
#include "platform/com/hresult.h"

namespace bv::parser {

namespace {
[[noreturn]] void NotAvailable(const char* stage) {
    throw com::ComError(com::E_NOTIMPL, "ParseXSD", std::string("The stage \"") + stage + "\" is not available");
}
}  // namespace


}  // namespace bv::parser
