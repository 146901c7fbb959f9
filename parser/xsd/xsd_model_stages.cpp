// The driver's hooks of the model stages that follow the passes.
#include "parser/xsd/model_stages.h"
#include "parser/xsd/xsd_global.h"
#include "schema/model/def_class_col.h"

namespace bv::parser {

void XSDGlobal::RunCompaction() { CompactClasses(model_, filter_, 1); }
void XSDGlobal::RunPostProcess() { PostProcess(model_); }
void XSDGlobal::RunSort() { SortClasses(model_->Classes()); }
void XSDGlobal::RunChecks() { RunConsistencyChecks(model_); }

}  // namespace bv::parser
