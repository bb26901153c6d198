#!/usr/bin/env python3
"""Checks the arrows the compiler cannot: the floors of the core each see only their own
include root and those below (src/CMakeLists.txt), but the widgets, the programs and the
tests see the whole tree. This script fails when
  - a core file (outside gui/ and app/) includes a widget header or Qt;
  - a folder of src/ holds core sources and belongs to no floor (it would not be built, or
    would be built without the walls);
  - a floor's folder reaches, by a quoted include, a folder of a floor it does not link.
The last one repeats what the build finds, so that a tree can be checked without building."""
import pathlib
import re
import sys

raiz = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
src = raiz / "src"
cmake = (src / "CMakeLists.txt").read_text(encoding="utf-8")

pisos = {}
for m in re.finditer(r"vintara_piso\((\w+)\s+FOLDERS\s+([\w\s]+?)(?:\s+BELOW\s+([\w\s]+?))?"
                     r"(?:\s+LIBS\s+[^)]*)?\)", cmake):
    pisos[m.group(1)] = (m.group(2).split(), (m.group(3) or "").split())

carpeta_piso = {c: p for p, (cs, _) in pisos.items() for c in cs}


def alcanzables(piso, vistos=None):
    vistos = vistos if vistos is not None else set()
    if piso not in vistos:
        vistos.add(piso)
        for abajo in pisos[piso][1]:
            alcanzables(abajo, vistos)
    return vistos


errores = []
incluir = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
for f in sorted(src.rglob("*")):
    if f.suffix not in (".cpp", ".h") or "gui" in f.parts or f.parts[len(src.parts)] == "app":
        continue
    rel = f.relative_to(src)
    carpeta = rel.parts[0]
    piso = carpeta_piso.get(carpeta)
    if piso is None:
        errores.append(f"{rel}: la carpeta {carpeta}/ no és de cap pis de src/CMakeLists.txt")
        continue
    vistos = {c for p in alcanzables(piso) for c in pisos[p][0]}
    for m in incluir.finditer(f.read_text(encoding="utf-8", errors="replace")):
        cami = m.group(2)
        if m.group(1) == "<" and cami.startswith("Q"):
            errores.append(f"{rel}: inclou Qt ({cami}) fora d'una carpeta gui/")
        if m.group(1) != '"':
            continue
        if "/gui/" in cami:
            errores.append(f"{rel}: inclou una capçalera de finestres ({cami})")
        desti = cami.split("/")[0]
        if desti in carpeta_piso and desti not in vistos:
            errores.append(f"{rel}: el pis {piso} inclou {cami}, del pis {carpeta_piso[desti]}, "
                           "que no té a sota")

for e in errores:
    print(e, file=sys.stderr)
sys.exit(1 if errores else 0)
