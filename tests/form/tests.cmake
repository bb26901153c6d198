# Qt tests of the justification window: tests/form/gui/tst_<unit>.cpp, one executable each,
# label "gui", offscreen.
if(TARGET vintara_gui)
  find_package(Qt6 REQUIRED COMPONENTS Widgets Test)
  file(GLOB VINTARA_FORM_QTESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/gui/tst_*.cpp)
  foreach(source ${VINTARA_FORM_QTESTS})
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/gui)
    target_link_libraries(${name} PRIVATE vintara_gui vintara_test_support Qt6::Test)
    vintara_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS gui
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VINTARA_RECURSOS=${PROJECT_SOURCE_DIR}/resources;VINTARA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;VINTARA_BIN=${PROJECT_BINARY_DIR}")
  endforeach()
endif()
