#!/usr/bin/env python3
"""What a screen reader finds in the real program: starts vintara with a justification of
three participants, and over AT-SPI (the reader's own interfaces) shows each page and the
first expense frame, walks every window of the program, opens and walks the invoice and
payroll dialogs, and fails on a control the focus can reach (or a button) without a name, on
a "Sí"/"No" box read without its question, and on a description taken from the help page of
another field.

Run it through lector_atspi.sh, which gives it a display, a session bus and a runtime folder
of its own:
    lector_atspi.sh /usr/bin/python3 --vintara BIN --cli CLI --recursos DIR \
        --proyecto PROJECT.xml
"""
import argparse
import glob
import html
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

import pyatspi

# Roles whose children are contents (rows, cells, items, menu entries), not controls.
CONTENIDOS = {
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_TREE,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_BOX,
    pyatspi.ROLE_MENU_BAR,
    pyatspi.ROLE_MENU,
}
BOTONES = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
}
# Containers whose name a reader says on entering them: a box inside one is grouped.
GRUPOS = {pyatspi.ROLE_PANEL, pyatspi.ROLE_GROUPING}
RESPUESTAS = {"Sí", "No"}


def palabras(texto):
    """The words a reader says, lower case and without accents, those of three letters or
    more that carry meaning."""
    plano = unicodedata.normalize("NFD", texto.lower())
    plano = "".join(c for c in plano if unicodedata.category(c) != "Mn")
    vacias = {"del", "dels", "les", "els", "per", "amb", "una"}
    return {p for p in re.split(r"[^a-z0-9]+", plano) if len(p) >= 3 and p not in vacias}


def titulos_ayuda(carpeta):
    """Each help page's text as a reader is given it, with its title."""
    titulos = {}
    for f in glob.glob(os.path.join(carpeta, "*.rvf")):
        with open(f, encoding="utf-8", errors="replace") as e:
            texto = e.read()
        titulo = re.search(r"<title>(.*?)</title>", texto, re.S)
        cuerpo = re.sub(r"<(title|h[1-6])[^>]*>.*?</\1>", " ", texto, flags=re.S | re.I)
        cuerpo = " ".join(html.unescape(re.sub(r"<[^>]+>", " ", cuerpo)).split())
        if titulo and cuerpo:
            titulos[cuerpo] = titulo.group(1)
    return titulos


def esperar(condicion, segundos, paso=0.2):
    limite = time.monotonic() + segundos
    while time.monotonic() < limite:
        valor = condicion()
        if valor:
            return valor
        time.sleep(paso)
    return None


def aplicacion(pid):
    for a in pyatspi.Registry.getDesktop(0):
        try:
            if a is not None and a.get_process_id() == pid and a.childCount > 0:
                return a
        except Exception:
            pass
    return None


def buscar(raiz, rol, nombre=None):
    """The first descendant of that role (and name, stripped), depth first."""
    pila = [raiz]
    while pila:
        o = pila.pop()
        try:
            if o.getRole() == rol and (nombre is None or o.name.strip() == nombre):
                return o
            if o.getRole() in CONTENIDOS and o.getRole() != rol:
                continue
            pila.extend(c for c in reversed(list(o)) if c is not None)
        except Exception:
            continue
    return None


def pulsar(objeto):
    """Presses a button or a page tab, as a reader's user does."""
    if objeto is None:
        return False
    accion = objeto.queryAction()
    return any(accion.getName(i) == "Press" and accion.doAction(i) for i in range(accion.nActions))


def dialogo(app):
    for w in app:
        if w is not None and w.getRole() == pyatspi.ROLE_DIALOG:
            return w
    return None


class Lectura:
    def __init__(self, ayudas):
        self.ayudas = ayudas
        self.descritos = set()  # controls described by a help page
        self.fallos = []
        self.vistos = set()
        self.casillas = {}
        self.nodos = 0

    def fallar(self, texto):
        # A fault met again (the same control, or a window walked twice) is told once.
        if texto not in self.vistos:
            self.vistos.add(texto)
            self.fallos.append(texto)

    def recorrer(self, o, camino, grupo):
        try:
            rol = o.getRole()
            nombre = (o.name or "").strip()
            estados = o.getState()
            descripcion = (o.description or "").strip()
            padre = o.parent.getRole() if o.parent is not None else None
        except Exception:
            return  # gone while being read (a window closing)
        self.nodos += 1
        aqui = camino + [f"{o.getRoleName()} «{nombre}»" if nombre else o.getRoleName()]
        enfocable = estados.contains(pyatspi.STATE_FOCUSABLE)
        # A drop-down's own list is read through the drop-down.
        parte = padre == pyatspi.ROLE_COMBO_BOX
        clave = " / ".join(aqui)
        if not nombre and (enfocable or rol in BOTONES) and not parte:
            self.fallar(f"sense nom: {clave}")
        if rol in (pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON) and nombre:
            self.casillas[nombre] = descripcion
            if nombre in RESPUESTAS and not grupo:
                self.fallar(f"«{nombre}» sense la pregunta: {clave}")
        # A description taken from a help page is a page about this control: its title's
        # words are in the control's name.
        titulo = self.ayudas.get(" ".join(descripcion.split())) if descripcion else None
        if titulo:
            self.descritos.add(nombre)
        if titulo and nombre and not palabras(titulo) & palabras(nombre):
            self.fallar(f"«{nombre}» es descriu amb l'ajuda de «{titulo}»: {clave}")
        if rol in CONTENIDOS:
            return
        dentro = grupo or (rol in GRUPOS and bool(nombre))
        for c in o:
            if c is not None:
                self.recorrer(c, aqui, dentro)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--vintara", required=True)
    p.add_argument("--cli", required=True)
    p.add_argument("--recursos", required=True)
    p.add_argument("--proyecto", required=True)
    p.add_argument("--segundos", type=float, default=40)
    a = p.parse_args()

    carpeta = tempfile.mkdtemp(prefix="vintara-atspi-")
    entorno = dict(os.environ, VINTARA_RECURSOS=a.recursos, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    entorno.pop("QT_QPA_PLATFORM", None)  # the real display, where the bridge runs
    programa = None
    try:
        subprocess.run(
            [a.cli, "--home", carpeta, "new", "Prova", "--from-file", a.proyecto],
            env=entorno, check=True, stdout=subprocess.DEVNULL)
        documento = os.path.join(carpeta, "Sol·licituds", "Prova.zef")
        programa = subprocess.Popen([a.vintara, "--home", carpeta, documento], env=entorno)

        app = esperar(lambda: aplicacion(programa.pid), a.segundos)
        if app is None:
            print("lector_atspi: el programa no ha aparegut al bus d'accessibilitat")
            return 1
        ventana = esperar(lambda: buscar(app, pyatspi.ROLE_INTERNAL_FRAME, "Sol·licitud: Prova")
                          or buscar(app, pyatspi.ROLE_FRAME, "Sol·licitud: Prova"), a.segundos)
        if ventana is None:
            print("lector_atspi: la finestra del document no s'ha obert")
            return 1

        lectura = Lectura(titulos_ayuda(os.path.join(a.recursos, "Ajuda")))
        if len(lectura.ayudas) < 10:
            print("lector_atspi: no es troben les pàgines d'ajuda")
            return 1
        # Each page as the user brings it forward (the expense page builds its first frame
        # when shown), then every window.
        for titulo in ["Carta de presentació", "Participants", "Detall Despeses",
                       "Declaracions", "Decl. Altres Ajuts", "Altres ajuts participant",
                       "Memòria", "Detall Despeses"]:
            pulsar(buscar(ventana, pyatspi.ROLE_PAGE_TAB, titulo))
            time.sleep(0.2)
        for w in app:
            if w is not None:
                lectura.recorrer(w, [], False)
        # The invoice and payroll dialogs, opened from the frame shown and left with
        # "Cancel·la" before anything is typed.
        dialogos = 0
        for lista in ["Detall de factures", "Detall de nòmines"]:
            panel = buscar(ventana, pyatspi.ROLE_PANEL, lista)
            if not pulsar(panel and buscar(panel, pyatspi.ROLE_PUSH_BUTTON, "Afegir")):
                lectura.fallar(f"no s'ha pogut prémer «Afegir» de {lista}")
                continue
            d = esperar(lambda: dialogo(app), 10)
            if d is None:
                lectura.fallar(f"«Afegir» de {lista} no ha obert cap diàleg")
                continue
            dialogos += 1
            lectura.recorrer(d, [], False)
            pulsar(buscar(d, pyatspi.ROLE_PUSH_BUTTON, "Cancel·la"))
            if not esperar(lambda: dialogo(app) is None, 10):
                lectura.fallar(f"el diàleg de {lista} no s'ha tancat amb «Cancel·la»")
                break
        print(f"lector_atspi: {lectura.nodos} objectes llegits, {dialogos} diàlegs, "
              f"{len(lectura.descritos)} controls descrits per la seva ajuda; "
              "les caselles es llegeixen:")
        for nombre, descripcion in sorted(lectura.casillas.items()):
            print(f"  «{nombre}»: {descripcion[:60]}")
        for f in lectura.fallos:
            print("FALLA " + f)
        if lectura.nodos < 100 or not lectura.casillas or len(lectura.descritos) < 5:
            print("lector_atspi: massa pocs objectes: el pont d'accessibilitat no respon")
            return 1
        return 1 if lectura.fallos else 0
    finally:
        if programa is not None and programa.poll() is None:
            programa.terminate()
            try:
                programa.wait(10)
            except subprocess.TimeoutExpired:
                programa.kill()
                programa.wait()
        shutil.rmtree(carpeta, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
