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
  # The screenshot the metainfo names, taken from the program just built on the offscreen
  # platform with a fresh workspace, to be published beside the homepage.
  set(captura ${PROJECT_BINARY_DIR}/screenshots/${VINTARA_APP_ID}-1.png)
  add_custom_command(
    OUTPUT ${captura}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/screenshots
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/screenshots/espai
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
            timeout 120 $<TARGET_FILE:vintara> --home ${PROJECT_BINARY_DIR}/screenshots/espai
            --captura ${captura}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${PROJECT_BINARY_DIR}/screenshots/espai
    DEPENDS vintara
    COMMENT "Screenshot of the main window"
    VERBATIM)
  add_custom_target(captura_metainfo ALL DEPENDS ${captura})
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
  foreach(programa vintara vintara-checkconfig)
    if(TARGET ${programa})
      vintara_manual(${programa} --help)
    endif()
  endforeach()
else()
  message(STATUS "help2man not found: no manual pages")
endif()

# What Debian asks of every package beside the programs: the machine-readable copyright and
# the changelog, in the package's documentation folder.
set(VINTARA_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/vintara)
set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
  OUTPUT ${changelog}
  COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${changelog}
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog
  COMMENT "Changelog of the package")
add_custom_target(changelog_paquete ALL DEPENDS ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog} DESTINATION ${VINTARA_DOCDIR})
# What lintian reports and a reviewer accepts, each with its reason.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME vintara)

# Who answers for the package: a setting of the build, so that a rebuild by someone else names
# its own address.
set(VINTARA_MANTENEDOR "Vintara <paquets@vintara.org>"
    CACHE STRING "Maintainer of the Debian package (name <address>)")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vintara)
set(CPACK_PACKAGE_VENDOR "Vintara")
set(CPACK_PACKAGE_CONTACT ${VINTARA_MANTENEDOR})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "justification of public business grants")
set(CPACK_PACKAGE_DESCRIPTION
    "Desktop application with which a company prepares, validates, submits and\n"
    "prints the justification of a grant awarded to a project: the participants'\n"
    "payrolls, invoices and other aids, checked field by field, sent to the\n"
    "agency's server and printed as PDF.\n"
    "Includes vintara-cli for scripted and batch work.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://vintara.org/")
# Libraries the programs link come from dpkg-shlibdeps, versioned; what they run or load at
# run time is named here: libcurl (opened at the first request, at least the version whose
# options the client sets), the Qt platform plugin, the Java runtime and the jars our
# converter and attachment check name in their manifests, the fonts the forms ask for, the
# desktop's opener, the CA bundle for HTTPS. Qt's own texts in Catalan and a PDF viewer for
# the printed justification are welcome but not needed to run.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libcurl4 (>= 7.85.0), qt6-qpa-plugins, default-jre-headless | java11-runtime-headless, libcore-renderer-java, libitext-java, libpdfbox2-java, libcommons-logging-java, fonts-liberation2, xdg-utils, ca-certificates")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "qt6-translations-l10n, evince | okular | mupdf | pdf-viewer")

include(CPack)
