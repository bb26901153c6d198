# The obtain-code windows are tested against the agency test server and print through the
# page converter.
if(TARGET tst_obtener_codigo_ventana AND TARGET vintara-agency)
  add_dependencies(tst_obtener_codigo_ventana vintara-agency)
endif()
if(TARGET tst_obtener_codigo_ventana AND TARGET conversor_jar)
  add_dependencies(tst_obtener_codigo_ventana conversor_jar)
endif()
