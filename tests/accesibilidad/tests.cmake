# What a screen reader finds in the real program: lector_atspi.py over AT-SPI, on a virtual
# display and a session bus of its own (label "atspi"; the sanitizer runs leave it out, as the
# bridge and the bus are not ours). Its bindings are the system Python's.
if(TARGET vintara AND TARGET vintara-cli)
  find_program(VINTARA_DBUS_RUN_SESSION dbus-run-session REQUIRED)
  find_program(VINTARA_XVFB_RUN xvfb-run REQUIRED)
  find_program(VINTARA_PYTHON_SISTEMA python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
  add_test(NAME lector_atspi
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/lector_atspi.sh ${VINTARA_PYTHON_SISTEMA}
                   --vintara $<TARGET_FILE:vintara> --cli $<TARGET_FILE:vintara-cli>
                   --recursos ${PROJECT_SOURCE_DIR}/resources
                   --proyecto ${PROJECT_SOURCE_DIR}/tests/fixtures/proyectos/COOP12-0004.xml)
  set_tests_properties(lector_atspi PROPERTIES LABELS atspi TIMEOUT 120)
endif()
