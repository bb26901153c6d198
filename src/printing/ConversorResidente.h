#pragma once
// The converter the window keeps running between prints: the first print starts it (or
// Preparar, unseen, before it), and the next ones find a JVM already started and laid out
// once. One job at a time over its standard input and output, as length-prefixed records: a
// job opens with its output file, closes with "fi", and is answered by one "respuesta"
// record, so no page text can end a job or forge an answer. It ends with its owner (input
// closed, then its process group stopped), with the application however that ends (it
// watches its parent), and with a job cancelled or out of time (the next job gets a fresh
// one). One that died between jobs is replaced and the job sent again, once.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

class TConversorResidente {
public:
    using Enviar = std::function<void(std::string_view)>;
    // Writes the job's records through the function it is given (may be called twice, when
    // the job is sent again to a fresh converter).
    using Trabajo = std::function<void(const Enviar&)>;

    TConversorResidente() = default;
    TConversorResidente(const TConversorResidente&) = delete;
    TConversorResidente& operator=(const TConversorResidente&) = delete;
    ~TConversorResidente();

    // Starts java with the argument vector in carpeta, unless that one is running already.
    void Preparar(const std::filesystem::path& java, const std::filesystem::path& carpeta,
                  const std::vector<std::string>& argumentos);
    // One job into salida; returns the converter's response (comApp text). alEsperar is
    // called every 100 ms or so. Throws ErrorVintara: TextoInterrumpido (a cancel),
    // TextoProgramaSinRespuesta (past limite), or the converter's "no answer" message.
    std::string Imprimir(const std::filesystem::path& java, const std::filesystem::path& carpeta,
                         const std::vector<std::string>& argumentos,
                         const std::filesystem::path& salida, const Trabajo& trabajo,
                         const std::function<void()>& alEsperar, std::chrono::seconds limite);
    // Ends the converter: input closed, a moment to leave, then its group stopped.
    void Terminar();
    // The running converter's process id (0: none).
    int Proceso();

private:
    struct Espera;
    bool Vivo();
    void Parar();
    void Arrancar(const std::filesystem::path& java, const std::filesystem::path& carpeta,
                  const std::vector<std::string>& argumentos, const std::string& clave);
    void EnviarTodo(std::string_view datos, Espera& espera);
    std::string LeerRespuesta(Espera& espera);

    int pid_ = 0;
    int entrada_ = -1;
    int salida_ = -1;
    std::string clave_;
    std::string leido_;
};

} // namespace vintara
