#!/bin/sh
# Writes on standard output the job the AppCDS archive is trained on: a detail sheet twice
# and the header/footer templates, framed as the one-process converter reads its input.
#   ensayo-conversor.sh PAGE.xml FOLDER_OF_XTF
set -e
registro() {
  printf '%s %s\n' "$1" "$(wc -c < "$2" | tr -d ' ')"
  cat "$2"
}
registro pagina "$1"
registro pagina "$1"
registro fondo "$2/xml_borrador.xtf"
registro primera "$2/xml_p_ini_codigo.xtf"
registro seguents "$2/xml_p_par_codigo.xtf"
registro darrera "$2/xml_p_imp_codigo.xtf"
printf 'fi 0\n'
