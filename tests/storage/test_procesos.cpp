/*
 * Runs real child programs through EjecutarYEsperar and checks what comes back: an exit status
 * when the program ran, an ErrorVintara when it could not start, exceeded its time limit or lost
 * its input. The children are small sh scripts that leave files in a temporary working folder,
 * which the tests read afterwards. Some write their own pid there, so that a test can check that
 * the process is gone.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "Soporte.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Procesos.h"

using namespace vintara;

TEST(EjecutarYEsperar, ArgumentosSinShellYCarpetaDeTrabajo) {
    test::CarpetaTemporal t;
    // Shell metacharacters reach the program as plain text: nothing is interpreted.
    const std::string raro = "a b; touch hackeado $(id) `id` 'x' \"y\" *";
    int llamadas = 0;
    // After the script, "sh" fills $0 and raro becomes $1. printf '%s' adds no newline, so the
    // file must equal raro exactly.
    const int r =
        EjecutarYEsperar("sh", {"-c", "printf '%s' \"$1\" > salida.txt; sleep 0.35", "sh", raro},
                         t.ruta(), [&] { ++llamadas; });
    EXPECT_EQ(r, 0);
    EXPECT_EQ(test::LeerTodo(t / "salida.txt"), raro);
    EXPECT_FALSE(std::filesystem::exists(t / "hackeado"));
    EXPECT_GE(llamadas, 2); // polled every 100 ms while the child ran
    // A run of 0.35 s allows about three calls; the upper bound catches a loop that calls back
    // without pausing.
    EXPECT_LE(llamadas, 10);
}

TEST(EjecutarYEsperar, DevuelveElEstadoDeSalida) {
    EXPECT_EQ(EjecutarYEsperar("sh", {"-c", "exit 3"}, {}), 3);
    // A death by signal is reported as 128 plus its number, here 137, the way shells do it.
    EXPECT_EQ(EjecutarYEsperar("/bin/sh", {"-c", "kill -9 $$"}, {}), 128 + 9);
}

TEST(EjecutarYEsperar, ProgramaQueNoArrancaLanzaError) {
    test::CarpetaTemporal t;
    test::EscribirTodo(t / "no-ejecutable", "#!/bin/sh\n");
    // Three ways of not starting: no such program, a file that cannot be executed, and a missing
    // working folder. All give the same exception, so none can be mistaken for an exit status.
    const std::pair<std::string, std::filesystem::path> casos[] = {
        {"programa-que-no-existe-vintara", {}},
        {(t / "no-ejecutable").string(), {}},
        {"sh", t / "carpeta-que-no-existe"},
    };
    for (const auto& [programa, carpeta] : casos) {
        try {
            EjecutarYEsperar(programa, {"-c", "true"}, carpeta);
            ADD_FAILURE() << programa;
        } catch (const ErrorVintara& e) {
            EXPECT_STREQ(e.what(), "Error ejecutando comando.");
        }
    }
}

TEST(EjecutarYEsperar, UnProgramaColgadoSeDetieneAlLimite) {
    test::CarpetaTemporal t;
    try {
        // The pid is written before the sleep, so it is on disk well before the one-second limit
        // ends the run.
        EjecutarYEsperar("sh", {"-c", "echo $$ > pid; sleep 30"}, t.ruta(), {},
                         std::chrono::seconds(1));
        ADD_FAILURE() << "a hung program must not be waited for past the limit";
    } catch (const ErrorVintara& e) {
        EXPECT_STREQ(e.what(), TextoProgramaSinRespuesta);
    }
    // The child is gone, not left running behind the caller.
    const std::string pid = test::LeerTodo(t / "pid");
    ASSERT_FALSE(pid.empty());
    // Signal 0 sends nothing and only asks whether the process exists. An ended child that nobody
    // has waited for still exists, so this also requires it to have been reaped.
    EXPECT_NE(::kill(std::stoi(pid), 0), 0);
}

// Input given piece by piece reaches the program whole and in order, after the fixed part,
// and far more than a pipe holds; a producer that fails stops the program, not left behind.
TEST(EjecutarYEsperar, EntradaPorPiezas) {
    test::CarpetaTemporal t;
    int n = 0;
    std::string esperado = "cap;";
    // These pieces plus "cap;" come to 208,894 bytes, against the 65,536 a Linux pipe holds by
    // default.
    for (int i = 0; i < 2000; ++i)
        esperado += std::to_string(i) + std::string(100, 'x') + ";";
    std::string salida;
    EXPECT_EQ(EjecutarYEsperar("sh", {"-c", "cat > copia; echo fet"}, t.ruta(), {}, {},
                               {.entrada = "cap;",
                                .salida = &salida,
                                .producir =
                                    [&] {
                                        // An empty piece marks the end of input. Only then does
                                        // cat finish and the script go on to print "fet".
                                        return n < 2000 ? std::to_string(n++) +
                                                              std::string(100, 'x') + ";"
                                                        : std::string();
                                    }}),
              0);
    EXPECT_EQ(salida, "fet\n");
    EXPECT_EQ(test::LeerTodo(t / "copia"), esperado);

    try {
        // The first producer left n at 2000; this one counts its calls from zero.
        n = 0;
        EjecutarYEsperar("sh", {"-c", "echo $$ > pid; cat > /dev/null; sleep 30"}, t.ruta(), {}, {},
                         {.producir = [&]() -> std::string {
                             // Fails only once some pieces have been handed over and the pid file
                             // holds at least a digit and its newline; otherwise the check below
                             // could find no pid to look for.
                             if (++n > 3 && test::LeerTodo(t / "pid").size() > 1)
                                 throw ErrorVintara("sense dades");
                             return "abc";
                         }});
        ADD_FAILURE() << "the producer's failure must reach the caller";
    } catch (const ErrorVintara& e) {
        // The producer's own message must arrive, not the general one for a command that failed to
        // start.
        EXPECT_STREQ(e.what(), "sense dades");
    }
    const std::string pid = test::LeerTodo(t / "pid");
    ASSERT_FALSE(pid.empty());
    EXPECT_NE(::kill(std::stoi(pid), 0), 0);
}
