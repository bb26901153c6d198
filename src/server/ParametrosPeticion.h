#pragma once
// The parameters of the four requests, in the order the agency reads them.
#include <string>
#include <vector>

#include "server/EmpaquetadoEnvio.h"

namespace vintara {

std::vector<std::string> ParametrosRecuperarDatos(const std::string& codigoProyecto,
                                                  const std::string& codigoWeb);
std::vector<std::string> ParametrosTelematica(const std::string& convocatoria);
// nif is padded with "0" up to 9 characters (empty stays empty, longer is sent unchanged).
std::vector<std::string> ParametrosObtenerCodigo(const std::string& versionform,
                                                 const std::string& nif);
std::vector<std::string> ParametrosEnviarDatos(const std::string& versionform,
                                               const std::string& codigo,
                                               const ImpresoEmpaquetado& impreso,
                                               const std::string& codigoProyecto);

} // namespace vintara
