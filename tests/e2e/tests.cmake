# Soak run of the crash-consistency tests: hundreds of kill rounds and of concurrent-writer
# rounds instead of the few that ctest runs. Not part of any label; run with `cmake --build build --target soak`.
if(TARGET test_consistencia_cli)
  set(VINTARA_SOAK_ENV VINTARA_RECURSOS=${PROJECT_SOURCE_DIR}/resources
      VINTARA_FIXTURES=${PROJECT_SOURCE_DIR}/tests/fixtures VINTARA_BIN=${PROJECT_BINARY_DIR})
  set(VINTARA_SOAK_VENTANA)
  if(TARGET tst_ventana_interrumpida)
    # A window killed in the middle of saves of a large document.
    set(VINTARA_SOAK_VENTANA
      COMMAND ${CMAKE_COMMAND} -E env VINTARA_RONDAS=100 QT_QPA_PLATFORM=offscreen
              ${VINTARA_SOAK_ENV} $<TARGET_FILE:tst_ventana_interrumpida>
              mataUnaFinestraEnMigDUnDesatNoTrencaRes)
  endif()
  add_custom_target(soak
    COMMAND ${CMAKE_COMMAND} -E env VINTARA_RONDAS=300 ${VINTARA_SOAK_ENV}
            $<TARGET_FILE:test_consistencia_cli>
            --gtest_filter=Consistencia.MatarEscriptorsEnMomentsAleatorisNoTrencaRes
    COMMAND ${CMAKE_COMMAND} -E env VINTARA_RONDAS=300 ${VINTARA_SOAK_ENV}
            $<TARGET_FILE:test_consistencia_cli>
            --gtest_filter=Consistencia.CampanyaDEscriptorsConcurrents
    ${VINTARA_SOAK_VENTANA}
    DEPENDS test_consistencia_cli vintara-cli vintara-agency
    USES_TERMINAL)
  if(TARGET tst_ventana_interrumpida)
    add_dependencies(soak tst_ventana_interrumpida)
  endif()
endif()
