# The spreadsheet reader's tests write their own zip files with minizip, which the program
# itself only opens at run time.
if(TARGET test_leer_hoja_calculo)
  target_link_libraries(test_leer_hoja_calculo PRIVATE PkgConfig::MINIZIP)
endif()
