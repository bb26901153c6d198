# "Nova" is tested against the agency test server of this build.
if(TARGET tst_nsolicitud AND TARGET vintara-agency)
  add_dependencies(tst_nsolicitud vintara-agency)
endif()
# Two real starts of the desktop program on one workspace.
if(TARGET tst_instancia_unica AND TARGET vintara)
  add_dependencies(tst_instancia_unica vintara)
endif()
