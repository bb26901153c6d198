# The checking tool is tested as a program, against the agency test server of this build.
if(TARGET test_checkconfig AND TARGET vintara-checkconfig)
  add_dependencies(test_checkconfig vintara-checkconfig vintara-agency)
endif()
