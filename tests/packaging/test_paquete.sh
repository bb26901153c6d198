#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from the finished build, checked for
# its dependencies and files, unpacked into a scratch root with dpkg -x and used from there
# with no source or build tree to lean on: a justification created from a project file,
# validated and printed; the desktop program started; a broken installation named.
#   test_paquete.sh BUILD_DIR FIXTURES_DIR
set -euo pipefail
BUILD=$1
FIXTURES=$2
unset VINTARA_RECURSOS VINTARA_HOME VINTARA_CHECKCONFIG
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
fallos=0
falla() { echo "FALLA: $*" >&2; fallos=$((fallos + 1)); }
conte() { # conte TEXT PATTERN WHAT
  grep -qF -- "$2" <<<"$1" || falla "$3: no hi ha «$2»"
}

cpack --config "$BUILD/CPackConfig.cmake" -B "$TMP/paquet" >"$TMP/cpack.log" 2>&1 ||
  { cat "$TMP/cpack.log"; exit 1; }
DEB=$(ls "$TMP"/paquet/vintara_*.deb)

# Debian's checker, as a reviewer runs it: no error or warning that the package's overrides
# (each with its reason) do not name, and none of the hardening tags, informational though
# they are.
lintian --pedantic -I -E --fail-on error,warning --tag-display-limit 0 "$DEB" >"$TMP/lintian" 2>&1 ||
  falla "lintian: $(cat "$TMP/lintian")"
! grep -E '^[EWIP]: .* hardening-' "$TMP/lintian" || falla "lintian: enduriment"

# Dependencies: the shared libraries found (and versioned) by dpkg-shlibdeps and what is run
# or loaded; what is only welcome, recommended.
depends=$(dpkg-deb -f "$DEB" Depends)
for d in "libqt6widgets6 (>=" "libxml2 (>=" "libcurl4 (>=" "libminizip1 (>=" "libxlsxwriter4 (>=" \
  "libssl3 (>=" qt6-qpa-plugins default-jre-headless libcore-renderer-java libitext-java \
  libpdfbox2-java libcommons-logging-java fonts-liberation2 xdg-utils; do
  conte "$depends" "$d" "Depends"
done
grep -q qt6-translations-l10n <<<"$depends" && falla "Depends: qt6-translations-l10n"
conte "$(dpkg-deb -f "$DEB" Recommends)" "qt6-translations-l10n, evince | okular | mupdf | pdf-viewer" \
  "Recommends"
conte "$(dpkg-deb -f "$DEB" Package Section)" "Section: misc" "control"
contingut=$(dpkg-deb -c "$DEB")
for f in ./usr/bin/vintara ./usr/bin/vintara-cli ./usr/bin/vintara-checkconfig \
  ./usr/share/vintara/Zuldor_ca.msg ./usr/share/vintara/conf-defecto.xml \
  ./usr/share/vintara/Plantillas/ ./usr/share/vintara/Llistats/mesos.txt \
  ./usr/share/vintara/java/Brenvo.jar ./usr/share/vintara/java/Quellin2.jar \
  ./usr/share/applications/org.vintara.Vintara.desktop \
  ./usr/share/metainfo/org.vintara.Vintara.metainfo.xml \
  ./usr/share/mime/packages/org.vintara.Vintara.xml \
  ./usr/share/icons/hicolor/scalable/apps/org.vintara.Vintara.svg \
  ./usr/share/icons/hicolor/48x48/apps/org.vintara.Vintara.png \
  ./usr/share/man/man1/vintara.1.gz ./usr/share/man/man1/vintara-cli.1.gz \
  ./usr/share/man/man1/vintara-checkconfig.1.gz ./usr/share/doc/vintara/copyright \
  ./usr/share/doc/vintara/changelog.gz; do
  conte "$contingut" " $f" "contingut del paquet"
done

RAIZ=$TMP/raiz
dpkg -x "$DEB" "$RAIZ"
CLI=$RAIZ/usr/bin/vintara-cli
WS=$TMP/espai

"$CLI" --home "$WS" new Prova --from-file "$FIXTURES/proyectos/INT12-0002.xml" >"$TMP/out" 2>&1 ||
  falla "new: $(cat "$TMP/out")"
# The jars came from the installation into the workspace's java/ folder.
[ -f "$WS/java/Brenvo.jar" ] || falla "Brenvo.jar no s'ha copiat a l'espai de treball"
set +e
"$CLI" --home "$WS" validate --paper Prova >"$TMP/out" 2>&1
codi=$?
set -e
[ "$codi" -eq 3 ] || falla "validate: codi $codi: $(cat "$TMP/out")"
conte "$(cat "$TMP/out")" "no pot estar buit" "validate"
"$CLI" --home "$WS" print --paper Prova --out "$TMP/prova.pdf" >"$TMP/out" 2>&1 ||
  falla "print: $(cat "$TMP/out")"
conte "$(pdfinfo "$TMP/prova.pdf" 2>&1)" "PDF version" "pdfinfo"
conte "$(pdftotext "$TMP/prova.pdf" - 2>&1)" "Components Girona, S.A." "text del PDF"

# Workbooks: libxlsxwriter and minizip come with the package's dependencies.
"$CLI" --home "$WS" export Prova 1 "$TMP/despeses.xlsx" >"$TMP/out" 2>&1 ||
  falla "export: $(cat "$TMP/out")"
[ "$(head -c 2 "$TMP/despeses.xlsx" 2>/dev/null)" = PK ] || falla "export: no és un llibre XLSX"
set +e
"$CLI" --home "$WS" import Prova 1 2 "$TMP/despeses.xlsx" >"$TMP/out" 2>&1
set -e
# Read back: the titles are there, the rows are not.
conte "$(cat "$TMP/out")" "No hi ha cap fila vàlida per importar." "import d'un XLSX"

# The desktop program from the installation: version, and a start that lays out a workspace.
conte "$("$RAIZ/usr/bin/vintara" --version 2>&1)" "vintara 2.3" "vintara --version"
conte "$(zcat "$RAIZ/usr/share/man/man1/vintara.1.gz")" "VINTARA_RECURSOS" "manual de vintara"
conte "$("$CLI" --version 2>&1)" "vintara-cli 2.3" "vintara-cli --version"
# The configuration check answers its help and version on standard output, with success.
for opcio in --help --version; do
  "$RAIZ/usr/bin/vintara-checkconfig" $opcio >"$TMP/out" 2>"$TMP/err" ||
    falla "vintara-checkconfig $opcio: codi $?: $(cat "$TMP/err")"
done
conte "$("$RAIZ/usr/bin/vintara-checkconfig" --help 2>&1)" "Ús: vintara-checkconfig" "vintara-checkconfig --help"
conte "$("$RAIZ/usr/bin/vintara-checkconfig" --version 2>&1)" "vintara-checkconfig 2.3" "vintara-checkconfig --version"
conte "$(zcat "$RAIZ/usr/share/man/man1/vintara-checkconfig.1.gz")" "\-\-html" "manual de vintara-checkconfig"
# The manual of vintara-cli holds every command's own help.
conte "$(zcat "$RAIZ/usr/share/man/man1/vintara-cli.1.gz")" "ORDRE OBTAIN-CODE" "manual de vintara-cli"
QT_QPA_PLATFORM=offscreen timeout 120 "$RAIZ/usr/bin/vintara" --home "$TMP/espai-gui" \
  --captura "$TMP/finestra.png" >"$TMP/out" 2>&1 || falla "vintara: $(cat "$TMP/out")"
[ -s "$TMP/finestra.png" ] || falla "vintara no ha mostrat la finestra"

# The desktop entry as installed: valid, its icon installed under the name it gives, and the
# document type it opens known once the MIME database is built from the package.
ENTRADA=$RAIZ/usr/share/applications/org.vintara.Vintara.desktop
desktop-file-validate "$ENTRADA" || falla "desktop-file-validate"
icono=$(sed -n 's/^Icon=//p' "$ENTRADA")
[ -f "$RAIZ/usr/share/icons/hicolor/scalable/apps/$icono.svg" ] || falla "no hi ha la icona $icono"
tipo=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$ENTRADA")
[ -n "$tipo" ] || falla "l'entrada no dona cap tipus MIME"
update-mime-database "$RAIZ/usr/share/mime" >/dev/null 2>&1
conte "$(cat "$RAIZ/usr/share/mime/globs2")" "$tipo:*.zef" "globs2"
conte "$(sed -n 's/^Exec=//p' "$ENTRADA")" "vintara %f" "Exec"

# A resource folder missing from the installation: named, and no document created.
mv "$RAIZ/usr/share/vintara/Plantillas" "$TMP/Plantillas"
set +e
"$CLI" --home "$TMP/espai2" new Nova --from-file "$FIXTURES/proyectos/INT12-0002.xml" \
  >"$TMP/out" 2>&1
codi=$?
set -e
[ "$codi" -ne 0 ] || falla "new sense plantilles ha acabat bé"
conte "$(cat "$TMP/out")" "No es troba la carpeta de recursos de la instal·lació: $RAIZ/usr/share/vintara/Plantillas" "error de recursos"
[ ! -e "$TMP/espai2/Sol·licituds/Nova.zef" ] || falla "s'ha creat el document sense recursos"

if [ "$fallos" -ne 0 ]; then
  echo "$fallos comprovacions fallides" >&2
  exit 1
fi
echo "paquet correcte: $(basename "$DEB")"
