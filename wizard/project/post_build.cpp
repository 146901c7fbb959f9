/*
 * Sets up three plain switches for the steps after a build and publishes them as XML attributes
 * and as callable properties. It stores the choices and carries out none of the steps. A project
 * without such steps holds no PostBuild object, so this class needs no state for absent.
 */
#include "wizard/project/post_build.h"

namespace bv::wizproj {

PostBuild::PostBuild() {
    PrivateSetElementName("PostBuild");
    Init();
}

void PostBuild::Init() {
    // All three switches are assigned, so a repeated Init leaves nothing of the earlier choices.
    buildHelp_ = DefaultBoolean();
    openHelp_ = DefaultBoolean();
    openProject_ = DefaultBoolean();
    ClassInfo();
}

ClassInfoPtr PostBuild::ClassInfo() {
    static const ClassInfoPtr info = [] {
        ClassInfoPtr c = NewClassDescription("PostBuild");
        // No flag property is named, so a switch cannot be marked as unset.
        AddBooleanAttribute(*c, "BuildHelp", "BuildHelp");
        AddBooleanAttribute(*c, "OpenHelp", "OpenHelp");
        AddBooleanAttribute(*c, "OpenProject", "OpenProject");
        return c;
    }();
    return info;
}

const bv::com::DispatchTable<PostBuild>& PostBuild::Table() {
    static const bv::com::DispatchTable<PostBuild> t = ProjectClassTable("PostBuild")
                                                           .Get("BuildHelp", &PostBuild::BuildHelp)
                                                           .Put("BuildHelp", &PostBuild::SetBuildHelp)
                                                           .Get("OpenHelp", &PostBuild::OpenHelp)
                                                           .Put("OpenHelp", &PostBuild::SetOpenHelp)
                                                           .Get("OpenProject", &PostBuild::OpenProject)
                                                           .Put("OpenProject", &PostBuild::SetOpenProject);
    return t;
}

}  // namespace bv::wizproj
