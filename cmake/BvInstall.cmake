# Installation of the toolkit: every program under bin/, every shared library of ours under
# lib/, and the data files beside them where the code looks for them (the scrambled
# templates and pluralList.txt beside the programs, CPTemplates/ and BvMappingSchema.xdr
# beside the libraries). Programs and libraries carry a run path relative to their own
# place, so an installed tree works from any prefix without LD_LIBRARY_PATH.
#
# The C++ runtime installs itself (runtime/cpp/package/install.cmake: GNUInstallDirs, a CMake
# package and pkg-config files); everything else is picked up here from the targets the
# folders define, so a new library needs no install line of its own.

# The programs a user runs; test and benchmark programs are never installed.
set(BV_PROGRAMS bsw bv-model-dump bv-xml-check bv-som-dump bv-scramble bv-script schemawright)

function(bv_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    bv_collect_targets(${sub} sub_targets)
    list(APPEND targets ${sub_targets})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(bv_install_toolkit)
  bv_collect_targets(${CMAKE_SOURCE_DIR} all_targets)
  set(libraries)
  foreach(t IN LISTS all_targets)
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "SHARED_LIBRARY")
      continue()
    endif()
    get_target_property(src ${t} SOURCE_DIR)
    # Fixture libraries of tests and benchmarks stay in the build tree; the C++ runtime has
    # its own rules.
    if(src MATCHES "/(tests|bench|testing)(/|$)" OR t MATCHES "^BvXmlLib5U?$")
      continue()
    endif()
    list(APPEND libraries ${t})
  endforeach()
  install(TARGETS ${libraries} LIBRARY DESTINATION lib)

  set(programs)
  foreach(p IN LISTS BV_PROGRAMS)
    if(TARGET ${p})
      list(APPEND programs ${p})
    endif()
  endforeach()
  install(TARGETS ${programs} RUNTIME DESTINATION bin)
endfunction()
