# The window's attachment test runs the real checking tool laid out in its workspace.
if(TARGET tst_fpic_adjunto AND TARGET pdfcheck_jar)
  add_dependencies(tst_fpic_adjunto pdfcheck_jar)
endif()

# The largest justification the benchmarks measure, built by the same code.
if(TARGET test_justificacion_grande)
  target_sources(test_justificacion_grande PRIVATE
    ${PROJECT_SOURCE_DIR}/bench/support/JustificacionGrande.cpp)
  target_include_directories(test_justificacion_grande PRIVATE ${PROJECT_SOURCE_DIR}/bench/support)
endif()
