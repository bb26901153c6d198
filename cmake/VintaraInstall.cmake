# Installed layout: programs in bin/, the resources a workspace is laid out from and our jars
# in share/vintara/ (the jars beside the converter's templates in java/), desktop entry, icons,
# AppStream metainfo and the document MIME type where the desktop looks for them. CPack turns
# it into a Debian package.
set(VINTARA_APP_ID org.vintara.Vintara)

install(TARGETS vintara-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(programa vintara vintara-checkconfig)
  if(TARGET ${programa})
    install(TARGETS ${programa} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/ DESTINATION ${VINTARA_DATADIR})
if(VINTARA_BUILD_JAVA)
  install(FILES ${VINTARA_CONVERSOR_JARS} ${VINTARA_PDFCHECK_JAR}
          DESTINATION ${VINTARA_DATADIR}/java)
endif()

if(VINTARA_BUILD_GUI)
  set(empaquetado ${PROJECT_SOURCE_DIR}/packaging)
  install(FILES ${empaquetado}/${VINTARA_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${empaquetado}/${VINTARA_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${empaquetado}/${VINTARA_APP_ID}.mime.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${VINTARA_APP_ID}.xml)
  install(FILES ${empaquetado}/icons/${VINTARA_APP_ID}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  foreach(mida 16 32 48 64 128 256)
    install(FILES ${empaquetado}/icons/${mida}/${VINTARA_APP_ID}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${mida}x${mida}/apps)
  endforeach()
endif()

# Manual pages made by help2man from each program's own help and version (answered without
# a display), so the options are described in one place.
find_program(VINTARA_HELP2MAN help2man)
function(vintara_manual programa opcion_ayuda)
  set(manual ${PROJECT_BINARY_DIR}/man/${programa}.1)
  set(extra ${PROJECT_SOURCE_DIR}/packaging/${programa}.h2m)
  add_custom_command(
    OUTPUT ${manual}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
    COMMAND ${CMAKE_COMMAND} -E env "PATH=$<TARGET_FILE_DIR:${programa}>:$ENV{PATH}"
            ${VINTARA_HELP2MAN} --no-info --section 1 --locale C.UTF-8
            --help-option=${opcion_ayuda} --include ${extra} --output ${manual} ${programa}
    COMMAND gzip -9nf ${manual}
    DEPENDS ${programa} ${extra}
    COMMENT "Manual page of ${programa}"
    VERBATIM)
  add_custom_target(manual_${programa} ALL DEPENDS ${manual}.gz)
  install(FILES ${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()
if(VINTARA_HELP2MAN)
  vintara_manual(vintara-cli --help-all)
  if(TARGET vintara)
    vintara_manual(vintara --help)
  endif()
else()
  message(STATUS "help2man not found: no manual pages")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vintara)
set(CPACK_PACKAGE_VENDOR "Vintara")
set(CPACK_PACKAGE_CONTACT "Vintara <vintara@localhost>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "justification of public business grants")
set(CPACK_PACKAGE_DESCRIPTION
    "Desktop application with which a company prepares, validates, submits and prints the\n"
    "justification of a grant awarded to a project: the participants' payrolls, invoices and\n"
    "other aids, checked field by field, sent to the agency's server and printed as PDF.\n"
    "Includes vintara-cli for scripted and batch work.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION office)
# Libraries the programs link come from dpkg-shlibdeps; what they run or load at run time is
# named here: libcurl (loaded at the first request, at least the version whose options the
# client sets), libcrypto (libssl3, loaded at the first encryption or digest), minizip and
# libxlsxwriter (loaded at the first workbook import or export, the sonames the program was
# built against), the Qt platform plugin, the Java runtime and the jars our converter and
# attachment check name in their manifests, the fonts the forms ask for, the desktop's
# opener, the CA bundle for HTTPS, Qt's own texts in Catalan.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcurl4 (>= 7.85.0), libssl3, libminizip1, libxlsxwriter4, qt6-qpa-plugins, default-jre-headless | java11-runtime-headless, libcore-renderer-java, libitext-java, libpdfbox2-java, libcommons-logging-java, fonts-liberation2, xdg-utils, ca-certificates, qt6-translations-l10n")

include(CPack)
