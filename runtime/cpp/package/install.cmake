# Installation of the runtime for code built outside this tree: the libraries, every public
# header under include/bvxmllib5/, a CMake package (find_package(BvXmlLib5) gives
# BvXmlLib5::BvXmlLib5 and BvXmlLib5::BvXmlLib5U) and pkg-config files.
#
# Each build tree holds one build type; installing a Release and a Debug tree into the same
# prefix gives the four libraries, and the package picks the D files for a Debug consumer.
# The pkg-config files are per variant: bvxmllib5.pc and bvxmllib5u.pc for the release
# libraries, bvxmllib5d.pc and bvxmllib5ud.pc for the debug ones.
#
# Nothing here names a source or a header: whatever the library targets are built from and
# whatever lies in include/bvxmllib5/ is installed.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(BVXML_PACKAGE_VERSION 5.0.0)
set(BVXML_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/BvXmlLib5)
set(BVXML_PACKAGE_DIR ${CMAKE_CURRENT_LIST_DIR})

foreach(lib BvXmlLib5 BvXmlLib5U)
  target_include_directories(${lib} PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  set_target_properties(${lib} PROPERTIES
    VERSION ${BVXML_PACKAGE_VERSION} SOVERSION 5 EXPORT_NAME ${lib})
endforeach()

install(TARGETS BvXmlLib5 BvXmlLib5U EXPORT BvXmlLib5Targets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/bvxmllib5
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}
  FILES_MATCHING PATTERN "*.h" PATTERN "*.hpp" PATTERN "*.inl")
install(EXPORT BvXmlLib5Targets NAMESPACE BvXmlLib5:: DESTINATION ${BVXML_CMAKE_DIR})

configure_package_config_file(${BVXML_PACKAGE_DIR}/BvXmlLib5Config.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/BvXmlLib5Config.cmake INSTALL_DESTINATION ${BVXML_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/BvXmlLib5ConfigVersion.cmake
  VERSION ${BVXML_PACKAGE_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/BvXmlLib5Config.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/BvXmlLib5ConfigVersion.cmake DESTINATION ${BVXML_CMAKE_DIR})

# pkg-config: one file per library of this build type. The shared libraries carry their own
# dependencies, so the files need no Requires.
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(BVXML_PC_SUFFIX d)
  set(BVXML_PC_DEBUG_CFLAGS " -DBVXML_DEBUG")
  set(BVXML_PC_LIB_SUFFIX D)
else()
  set(BVXML_PC_SUFFIX "")
  set(BVXML_PC_DEBUG_CFLAGS "")
  set(BVXML_PC_LIB_SUFFIX "")
endif()
# The files find the prefix from their own place, so that `cmake --install --prefix` works.
file(RELATIVE_PATH BVXML_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
foreach(variant narrow wide)
  if(variant STREQUAL "wide")
    set(BVXML_PC_NAME bvxmllib5u${BVXML_PC_SUFFIX})
    set(BVXML_PC_LIB BvXmlLib5U${BVXML_PC_LIB_SUFFIX})
    set(BVXML_PC_CFLAGS "-DBVXML_UNICODE${BVXML_PC_DEBUG_CFLAGS}")
    set(BVXML_PC_DESCRIPTION "XML data-binding runtime, wide characters")
  else()
    set(BVXML_PC_NAME bvxmllib5${BVXML_PC_SUFFIX})
    set(BVXML_PC_LIB BvXmlLib5${BVXML_PC_LIB_SUFFIX})
    string(STRIP "${BVXML_PC_DEBUG_CFLAGS}" BVXML_PC_CFLAGS)
    set(BVXML_PC_DESCRIPTION "XML data-binding runtime, UTF-8 characters")
  endif()
  configure_file(${BVXML_PACKAGE_DIR}/bvxmllib5.pc.in
    ${CMAKE_CURRENT_BINARY_DIR}/${BVXML_PC_NAME}.pc @ONLY)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${BVXML_PC_NAME}.pc
    DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endforeach()

# The install test: installs this build into a scratch prefix and builds a consumer there
# with find_package and with pkg-config alone, then runs it.
if(BV_TESTS)
  get_directory_property(bvxml_compile_options COMPILE_OPTIONS)
  get_directory_property(bvxml_link_options LINK_OPTIONS)
  # The consumer must be built as the library was (a sanitized library needs a sanitized
  # program); warnings options are left out.
  set(bvxml_consumer_flags ${bvxml_compile_options} ${bvxml_link_options})
  list(FILTER bvxml_consumer_flags INCLUDE REGEX "^-fsanitize|^-fno-sanitize|^-fno-omit")
  list(REMOVE_DUPLICATES bvxml_consumer_flags)
  list(JOIN bvxml_consumer_flags " " bvxml_consumer_flags)
  add_test(NAME rtcpp_install_package
    COMMAND ${CMAKE_COMMAND}
      -DBUILD_DIR=${CMAKE_BINARY_DIR}
      -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/install_test
      -DCONSUMER_SOURCE=${BVXML_PACKAGE_DIR}/tests/consumer
      -DBUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DLIBDIR=${CMAKE_INSTALL_LIBDIR}
      -DINCLUDEDIR=${CMAKE_INSTALL_INCLUDEDIR}
      -DCXX=${CMAKE_CXX_COMPILER}
      "-DCONSUMER_FLAGS=${bvxml_consumer_flags}"
      -DGENERATOR=${CMAKE_GENERATOR}
      -P ${BVXML_PACKAGE_DIR}/tests/install_test.cmake)
  set_tests_properties(rtcpp_install_package PROPERTIES TIMEOUT 600 RUN_SERIAL TRUE)
endif()
