// The events of a WorkSpace, in the order of its event interface. A host implements the
// ones it wants and attaches itself to WorkSpace::Events.
#pragma once

#include <string>

#include "codegen/script/script_error.h"
#include "platform/com/ptr.h"

namespace bv::workspace {

class WorkSpaceEvents {
public:
    virtual ~WorkSpaceEvents() = default;
    // Every setting of the dirty flag.
    virtual void OnChanged() {}
    virtual void OnRequestShowWorkspaceProperties() {}
    // At most once per build, with the error that ended it; the host owns it from then on.
    virtual void OnBuildError(const com::Ptr<script::ScriptError>& /*oScriptError*/) {}
    virtual void OnRequestViewFile(const std::string& /*sFilename*/) {}
    virtual void OnRequestFileReload(const std::string& /*sFilename*/) {}
    // Once per template of a build, before it is compiled.
    virtual void OnProcessFile(const std::string& /*sScriptName*/, const std::string& /*sOutputName*/) {}
    virtual void OnDebugOutput(const std::string& /*strOutput*/) {}
    // Once per template, when its script is ready; set bCancelled to stop the build.
    virtual void OnCheckForCancel(bool& /*bCancelled*/) {}
    // Closing a changed workspace: set bSave to save first, bCancel to keep it open.
    virtual void OnRequestSave(bool& /*bSave*/, bool& /*bCancel*/) {}
};

}  // namespace bv::workspace
