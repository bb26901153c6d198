# The attachment check tool against real files (label "java"). Not a test_*.cpp, so the
# unit glob leaves it to this file; it needs the jar, built only with VINTARA_BUILD_JAVA.
if(TARGET pdfcheck_jar)
  add_executable(java_pdfcheck ${CMAKE_CURRENT_LIST_DIR}/java_pdfcheck.cpp)
  target_link_libraries(java_pdfcheck PRIVATE vintara_core vintara_test_support GTest::gtest_main)
  vintara_warnings(java_pdfcheck)
  add_dependencies(java_pdfcheck pdfcheck_jar)
  add_test(NAME java_pdfcheck COMMAND java_pdfcheck)
  set_tests_properties(java_pdfcheck PROPERTIES LABELS java
    ENVIRONMENT "VINTARA_FIXTURES=${CMAKE_CURRENT_LIST_DIR}/../fixtures;VINTARA_BIN=${PROJECT_BINARY_DIR};VINTARA_RECURSOS=${PROJECT_SOURCE_DIR}/resources;VINTARA_JAVA_BIN=${Java_JAVA_EXECUTABLE};VINTARA_PDFCHECK_JAR=${VINTARA_PDFCHECK_JAR}")
endif()
