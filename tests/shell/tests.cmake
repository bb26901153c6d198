# "Nova" is tested against the agency test server of this build.
if(TARGET tst_nsolicitud AND TARGET vintara-agency)
  add_dependencies(tst_nsolicitud vintara-agency)
endif()
