#!/usr/bin/env python3
# Draws the pictures of the justification window (page banners with the texts each page
# carries, footers and the FEDER mark) into resources/PNG with ImageMagick. Run it again
# after changing a text; the PNG files are kept in the repository.
import os
import subprocess
import sys

SANS = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
NEGRETA = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
AMPLE = 1100
SORTIDA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "PNG")

DECLARA = ("El sol·licitant declara que les dades d'aquesta justificació són certes i que les "
           "despeses presentades corresponen al projecte subvencionat.")
VARIACIONS = ("Quant a les altres ajudes declarades en la sol·licitud, el sol·licitant manifesta "
              "si s'han produït variacions en les ajudes obtingudes per a les mateixes despeses.")
AUDITORIA = "Indiqui si la justificació es presenta mitjançant un informe d'auditoria."

PAGINES = {
    "p1_1": ("SOL·LICITUD DE JUSTIFICACIÓ DE L'AJUT", [DECLARA, VARIACIONS, AUDITORIA]),
    "p1_2": ("SOL·LICITUD DE JUSTIFICACIÓ DE L'AJUT", [DECLARA]),
    "p1_3": ("SOL·LICITUD DE JUSTIFICACIÓ DE L'AJUT", [DECLARA, AUDITORIA]),
    "partic": ("PARTICIPANTS I COST PRESENTAT",
               ["Seleccioni un participant per veure i entrar les seves despeses a la pàgina "
                "Detall Despeses. Desa participant (Ctrl+D) guarda les seves dades; Valida "
                "participant (Ctrl+A) en comprova els errors."]),
    "p5_1": ("DECLARACIÓ RESPONSABLE DEL PARTICIPANT",
             ["El participant declara que les dades de la seva part de la justificació són "
              "certes i manifesta si, des de la sol·licitud, s'han produït variacions en les "
              "altres ajudes obtingudes per a les mateixes despeses.", AUDITORIA]),
    "p5_3": ("DECLARACIÓ RESPONSABLE DEL PARTICIPANT",
             ["El participant declara que les dades de la seva part de la justificació són "
              "certes.", AUDITORIA]),
    "altres_ajuts": ("DECLARACIÓ D'ALTRES AJUTS",
                     ["Declaració de les ajudes rebudes o sol·licitades per a les mateixes "
                      "despeses: organisme, expedient, projecte, dates i imports de cada ajut."]),
}


def convertir(args, fitxer):
    subprocess.run(["convert"] + args + [os.path.join(SORTIDA, fitxer)], check=True)


def banner(nom, titol, paragrafs, telematic):
    mode = "Presentació telemàtica" if telematic else "Presentació en paper"
    text = "\n\n".join(paragrafs)
    fitxer = nom + ("_telem.png" if telematic else ".png")
    convert = [
        "-size", f"{AMPLE}x", "-background", "#2f4f6f", "-fill", "white", "-font", NEGRETA,
        "-pointsize", "20", f"caption:{titol}",
        "-size", f"{AMPLE}x", "-background", "#2f4f6f", "-fill", "#dfe8f0", "-font", SANS,
        "-pointsize", "13", f"caption:TOLVI · Agència de suport a l'empresa · {mode}",
        "-size", f"{AMPLE}x", "-background", "#f4f1e6", "-fill", "black", "-font", SANS,
        "-pointsize", "13", f"caption:{text}",
        "-append", "+repage", "-bordercolor", "#2f4f6f", "-border", "1x1", "-depth", "8",
    ]
    convertir(convert, fitxer)


def peu(telematic):
    mode = "presentació telemàtica" if telematic else "presentació en paper"
    convertir(["-size", "520x28", "-background", "#2f4f6f", "-fill", "white", "-font", SANS,
               "-pointsize", "12", "-gravity", "center",
               f"label:TOLVI · Sol·licitud de justificació · {mode}"],
              "peu_telem.png" if telematic else "peu.png")


def feder():
    estrelles = []
    import math
    for i in range(12):
        a = 2 * math.pi * i / 12
        x, y = 36 + 20 * math.cos(a), 30 + 20 * math.sin(a)
        estrelles += ["-draw", f"circle {x:.1f},{y:.1f} {x + 2.6:.1f},{y:.1f}"]
    convertir(["-size", "72x60", "xc:#003399", "-fill", "#ffcc00"] + estrelles +
              ["(", "-size", "170x60", "-background", "white", "-fill", "#003399", "-font", SANS,
               "-pointsize", "10",
               "caption:Unió Europea\nFons Europeu de\nDesenvolupament Regional\n"
               "Una manera de fer Europa", ")", "+append", "+repage", "-depth", "8"], "feder.png")


def main():
    os.makedirs(SORTIDA, exist_ok=True)
    for nom, (titol, paragrafs) in PAGINES.items():
        for telematic in (False, True):
            banner(nom, titol, paragrafs, telematic)
    for telematic in (False, True):
        peu(telematic)
    feder()


if __name__ == "__main__":
    sys.exit(main())
