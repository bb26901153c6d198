package com.morvat.quellin;

/** Outcome of checking one PDF: a report when acceptable, else the problem found. */
final class ResultadoComprobacion {
    private final boolean correcto;
    private final String texto;

    private ResultadoComprobacion(boolean correcto, String texto) {
        this.correcto = correcto;
        this.texto = texto;
    }

    static ResultadoComprobacion Correcto(String informe) {
        return new ResultadoComprobacion(true, informe);
    }

    static ResultadoComprobacion Problema(String problema) {
        return new ResultadoComprobacion(false, problema);
    }

    boolean esCorrecto() { return correcto; }
    String informe() { return correcto ? texto : ""; }
    String problema() { return correcto ? "" : texto; }
}
