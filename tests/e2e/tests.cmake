# Soak run of the crash-consistency test: hundreds of kill rounds instead of the ten that
# ctest runs. Not part of any label; run with `cmake --build build --target soak`.
if(TARGET test_consistencia_cli)
  add_custom_target(soak
    COMMAND ${CMAKE_COMMAND} -E env VINTARA_RONDAS=300
            VINTARA_RECURSOS=${PROJECT_SOURCE_DIR}/resources
            VINTARA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures
            VINTARA_BIN=${PROJECT_BINARY_DIR}
            $<TARGET_FILE:test_consistencia_cli>
            --gtest_filter=Consistencia.MatarEscriptorsEnMomentsAleatorisNoTrencaRes
    DEPENDS test_consistencia_cli vintara-cli vintara-agency
    USES_TERMINAL)
endif()
