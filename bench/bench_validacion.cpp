// Validation of a large justification: 10 participants x 30 budget lines x N invoices per
// line. Each participant is loaded from its kept texts and every line checked, so the time
// should grow linearly with N (compare N = 50, 100 and 200); at N = 200 it should stay well
// under a second. BM_CargarParticipantes loads the same participants without checking them:
// the difference between the two is the cost of the checks themselves.
#include <benchmark/benchmark.h>

#include <string>

#include "expenses/EdicionListas.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/ValidacionJustificacion.h"
#include "model/NormalizarProyecto.h"

using namespace vintara;

namespace {

constexpr int kParticipantes = 10;
constexpr int kLineas = 30;

std::string ProyectoGrande() {
    std::string x = "<projectes><projecte><codiproj>BEN12-0001</codiproj><admetparcials>S"
                    "</admetparcials><feder>N</feder><annexaltresajuts>S</annexaltresajuts>"
                    "<participants>";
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

TJustificacion Preparar(int facturas) {
    TJustificacion j =
        TJustificacion::Nueva("bench", NormalizarProyecto(TXml::Leer(ProyectoGrande())), false);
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
    return j;
}

void BM_ValidarSolicitud(benchmark::State& st) {
    TJustificacion j = Preparar(static_cast<int>(st.range(0)));
    const TEstadoVentana v = EstadoAlAbrir(j, false, false);
    std::size_t errores = 0;
    for (auto _ : st) {
        TListaErrores l;
        ValidarSolicitud(j, v, "/nonexistent", l);
        errores = l.Entradas().size();
    }
    st.counters["errores"] = static_cast<double>(errores);
}
BENCHMARK(BM_ValidarSolicitud)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_CargarParticipantes(benchmark::State& st) {
    TJustificacion j = Preparar(static_cast<int>(st.range(0)));
    for (auto _ : st) {
        for (int p = 1; p <= j.NumParticipantes(); ++p)
            j.CargarParticipante(p);
        j.CargarParticipante(1);
        benchmark::DoNotOptimize(j.Lineas().size());
    }
}
BENCHMARK(BM_CargarParticipantes)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace
