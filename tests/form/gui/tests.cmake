# The window process that the recovery and interruption tests kill (not a test itself).
if(TARGET vintara_gui AND TARGET tst_recuperacion)
  add_executable(ventana_abandonada ${CMAKE_CURRENT_LIST_DIR}/ventana_abandonada.cpp)
  set_target_properties(ventana_abandonada PROPERTIES RUNTIME_OUTPUT_DIRECTORY
                        ${PROJECT_BINARY_DIR}/tests)
  target_link_libraries(ventana_abandonada PRIVATE vintara_gui)
  vintara_warnings(ventana_abandonada)
  add_dependencies(tst_recuperacion ventana_abandonada)
  if(TARGET tst_ventana_interrumpida)
    add_dependencies(tst_ventana_interrumpida ventana_abandonada vintara)
  endif()
endif()
