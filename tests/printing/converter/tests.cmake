# The page converter run for real (label "java"): pages rendered, merged and stamped, the PDF
# read back with poppler's tools. Needs the converter's jars, built only with VINTARA_BUILD_JAVA.
if(TARGET conversor_jar)
  add_executable(java_conversor ${CMAKE_CURRENT_LIST_DIR}/java_conversor.cpp)
  target_link_libraries(java_conversor PRIVATE vintara_core vintara_test_support GTest::gtest_main)
  vintara_warnings(java_conversor)
  add_dependencies(java_conversor conversor_jar)
  add_test(NAME java_conversor COMMAND java_conversor)
  set_tests_properties(java_conversor PROPERTIES LABELS java
    ENVIRONMENT "VINTARA_BIN=${PROJECT_BINARY_DIR};VINTARA_RECURSOS=${PROJECT_SOURCE_DIR}/resources;VINTARA_JAVA_BIN=${Java_JAVA_EXECUTABLE}")
endif()

# A justification printed end to end through vintara-cli and the converter (label "java").
if(TARGET conversor_jar)
  add_executable(java_impreso ${CMAKE_CURRENT_LIST_DIR}/java_impreso.cpp)
  target_link_libraries(java_impreso PRIVATE vintara_core vintara_test_support GTest::gtest_main)
  vintara_warnings(java_impreso)
  add_dependencies(java_impreso conversor_jar vintara-cli)
  add_test(NAME java_impreso COMMAND java_impreso)
  set_tests_properties(java_impreso PROPERTIES LABELS java
    ENVIRONMENT "VINTARA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;VINTARA_BIN=${PROJECT_BINARY_DIR};VINTARA_RECURSOS=${PROJECT_SOURCE_DIR}/resources")
endif()

# Sheets that hold real data: the sample projects and a worst case printed for real, every
# page's word boxes compared (label "java").
if(TARGET conversor_jar)
  add_executable(java_maquetacion ${CMAKE_CURRENT_LIST_DIR}/java_maquetacion.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/MaquetacionPdf.cpp)
  target_include_directories(java_maquetacion PRIVATE ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(java_maquetacion PRIVATE vintara_core vintara_test_support GTest::gtest_main)
  vintara_warnings(java_maquetacion)
  add_dependencies(java_maquetacion conversor_jar)
  add_test(NAME java_maquetacion COMMAND java_maquetacion)
  set_tests_properties(java_maquetacion PROPERTIES LABELS java TIMEOUT 900
    ENVIRONMENT "VINTARA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;VINTARA_BIN=${PROJECT_BINARY_DIR};VINTARA_RECURSOS=${PROJECT_SOURCE_DIR}/resources;VINTARA_JAVA_BIN=${Java_JAVA_EXECUTABLE}")
endif()

# A print interrupted by SIGINT, SIGTERM or SIGKILL leaves no filled page anywhere (label
# "java"): vintara-cli and the real converter, in one Java process and in three.
if(TARGET conversor_jar)
  add_executable(java_interrupcion ${CMAKE_CURRENT_LIST_DIR}/java_interrupcion.cpp)
  target_link_libraries(java_interrupcion PRIVATE vintara_core vintara_test_support GTest::gtest_main)
  vintara_warnings(java_interrupcion)
  add_dependencies(java_interrupcion conversor_jar vintara-cli)
  add_test(NAME java_interrupcion COMMAND java_interrupcion)
  set_tests_properties(java_interrupcion PROPERTIES LABELS java TIMEOUT 600
    ENVIRONMENT "VINTARA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures;VINTARA_BIN=${PROJECT_BINARY_DIR};VINTARA_RECURSOS=${PROJECT_SOURCE_DIR}/resources")
endif()

# The converter kept running between the window's prints (label "java"): the same PDF as a
# one-shot run, replaced when killed, a cancel leaving nothing.
if(TARGET conversor_jar)
  add_executable(java_residente ${CMAKE_CURRENT_LIST_DIR}/java_residente.cpp)
  target_link_libraries(java_residente PRIVATE vintara_core vintara_test_support GTest::gtest_main)
  vintara_warnings(java_residente)
  add_dependencies(java_residente conversor_jar)
  add_test(NAME java_residente COMMAND java_residente)
  set_tests_properties(java_residente PROPERTIES LABELS java TIMEOUT 600
    ENVIRONMENT "VINTARA_BIN=${PROJECT_BINARY_DIR};VINTARA_RECURSOS=${PROJECT_SOURCE_DIR}/resources;VINTARA_JAVA_BIN=${Java_JAVA_EXECUTABLE}")
endif()
