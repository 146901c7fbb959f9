// Registers the library's classes by ProgID; runs when the library loads, and may be called
// again by a program that reaches the library only by ProgID.
#pragma once

namespace bv::wizproj {

void RegisterWizProjClasses();

}  // namespace bv::wizproj
