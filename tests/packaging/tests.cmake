# The package (label "package"): the .deb built from the finished build, unpacked into a
# scratch root and used from there. It needs every installed program, so it runs only when
# the desktop program and the jars are built. The desktop entry and the AppStream metainfo
# are checked with the validators of the desktop.
if(TARGET vintara AND TARGET conversor_jar AND TARGET pdfcheck_jar)
  add_test(NAME paquete_debian
           COMMAND ${CMAKE_CURRENT_LIST_DIR}/test_paquete.sh ${PROJECT_BINARY_DIR}
                   ${PROJECT_SOURCE_DIR}/tests/fixtures)
  set_tests_properties(paquete_debian PROPERTIES LABELS package TIMEOUT 600)
endif()
add_test(NAME escritorio_desktop_file
         COMMAND desktop-file-validate ${PROJECT_SOURCE_DIR}/packaging/org.vintara.Vintara.desktop)
add_test(NAME escritorio_metainfo
         COMMAND appstreamcli validate --pedantic --no-net
                 ${PROJECT_SOURCE_DIR}/packaging/org.vintara.Vintara.metainfo.xml)
set_tests_properties(escritorio_desktop_file escritorio_metainfo PROPERTIES LABELS package)
