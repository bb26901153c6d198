/*
 * Builds the benchmarks' data in stages: project XML is assembled as text, parsed and normalised
 * into an empty justification, then filled with identical invoices apart from their number. Sizes
 * come from the header's constants and the caller's invoice count, so equal arguments give equal
 * input on every run.
 */
#include "JustificacionGrande.h"

#include "expenses/EdicionListas.h"
#include "model/NormalizarProyecto.h"

namespace vintara::bench {

std::string ProyectoGrande() {
    std::string x = "<projectes><projecte><codiproj>BEN12-0001</codiproj><admetparcials>S"
                    "</admetparcials><feder>N</feder><annexaltresajuts>S</annexaltresajuts>"
                    "<participants>";
    // Participant 0 is the sole applicant. Its index is also the last NIF digit, so the NIF keeps
    // nine characters only while there are at most ten participants.
    for (int p = 0; p < kParticipantes; ++p) {
        x += "<participant><codipart>P" + std::to_string(p) + "</codipart><tipuspart>" +
             (p == 0 ? "Sol·licitant" : "Participant") + "</tipuspart><nom>Empresa " +
             std::to_string(p) + "</nom><nif>B0000000" + std::to_string(p) +
             "</nif><fases><fase><iniciinv>01/01/2011</iniciinv><fiinv>31/12/2011</fiinv>"
             "<pressupost>";
        for (int l = 0; l < kLineas; ++l)
            x += "<catcon><categoria>Categoria " + std::to_string(l % 5) +
                 "</categoria><concepte>Concepte de despesa " + std::to_string(l) +
                 "</concepte><tipusdetall>Factures</tipusdetall><unitatsaprov>0</unitatsaprov>"
                 "<costsubven>1000.00</costsubven></catcon>";
        x += "</pressupost></fase></fases></participant>";
    }
    return x + "</participants></projecte></projectes>";
}

TJustificacion JustificacionVacia() {
    return TJustificacion::Nueva("bench", NormalizarProyecto(TXml::Leer(ProyectoGrande())), false);
}

// Participants count from 1 here. Lineas() is filled for the participant just loaded, so each one
// is saved before the next load; facturas = 10 adds 10 x 30 x 10 = 3000 invoices.
void Rellenar(TJustificacion& j, int facturas) {
    for (int p = 1; p <= j.NumParticipantes(); ++p) {
        j.CargarParticipante(p);
        for (auto& l : j.Lineas())
            for (int f = 0; f < facturas; ++f)
                AnadirALista(l, ListaGasto::Facturas,
                             {"", "F" + std::to_string(f), "B12345678", "Proveïdor S.L.",
                              "15/03/2011", "Material divers per al projecte", "1.000,00", "800,00",
                              "210,00", "168,00", "968,00", "20/03/2011", "SI", "", "0,00", "NO"});
        (void)j.GuardarParticipant(p, false);
    }
    j.CargarParticipante(1);
}

TJustificacion JustificacionGrande(int facturas) {
    TJustificacion j = JustificacionVacia();
    Rellenar(j, facturas);
    return j;
}

} // namespace vintara::bench
