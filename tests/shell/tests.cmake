# Qt tests of the shell's windows: tests/shell/gui/tst_<unit>.cpp, one executable each,
# label "gui", offscreen.
if(TARGET vintara_gui)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  function(vintara_qtest source)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/gui)
    target_link_libraries(${name} PRIVATE vintara_gui vintara_test_support Qt6::Test)
    vintara_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS gui
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VINTARA_RECURSOS=${PROJECT_SOURCE_DIR}/resources;VINTARA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;VINTARA_BIN=${PROJECT_BINARY_DIR}")
  endfunction()
  file(GLOB VINTARA_SHELL_QTESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/gui/tst_*.cpp)
  foreach(src ${VINTARA_SHELL_QTESTS})
    vintara_qtest(${src})
  endforeach()
  # "Nova" is tested against the agency test server of this build.
  if(TARGET tst_nsolicitud AND TARGET vintara-agency)
    add_dependencies(tst_nsolicitud vintara-agency)
  endif()
endif()
