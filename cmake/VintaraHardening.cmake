# Debian's compiler and linker flags (dpkg-buildflags with every hardening feature: fortified
# functions, stack protector, RELRO with immediate binding), as a package build for the
# archive gets them. The build type keeps choosing optimisation and debug information; PIE
# comes from CMake. Off for the sanitizer and fuzzing builds, whose run-time checks fortify
# would only hide.
option(VINTARA_FLAGS_DEBIAN "Compile and link with Debian's hardening flags" ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
find_program(VINTARA_DPKG_BUILDFLAGS dpkg-buildflags)
if(VINTARA_FLAGS_DEBIAN AND VINTARA_DPKG_BUILDFLAGS)
  foreach(tipo CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${VINTARA_DPKG_BUILDFLAGS} --get ${tipo}
      OUTPUT_VARIABLE banderas OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(banderas UNIX_COMMAND "${banderas}")
    # dpkg-buildflags maps the folder it runs in, which is the build folder when CMake
    # configures again: the source folder is mapped below instead, so the flags stay put.
    list(FILTER banderas EXCLUDE REGEX "^-(O[0-9s]?|g|ffile-prefix-map=.*)$")
    set(VINTARA_DPKG_${tipo} ${banderas})
  endforeach()
  # Fortified functions need an optimised build; a debug build would only warn about them.
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
    add_compile_options(${VINTARA_DPKG_CPPFLAGS})
  endif()
  add_compile_options(${VINTARA_DPKG_CXXFLAGS} -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
  add_link_options(${VINTARA_DPKG_LDFLAGS})
  message(STATUS "Debian hardening flags: ${VINTARA_DPKG_CPPFLAGS} ${VINTARA_DPKG_CXXFLAGS} "
                 "${VINTARA_DPKG_LDFLAGS}")
endif()
