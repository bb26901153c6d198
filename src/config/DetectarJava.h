#pragma once
// Where the Java command is found on this machine, in this order: the path stored in the
// settings (java/valor) when it names a program that can be run, JAVA_HOME/bin/java, java on
// PATH, and the runtime under /usr/lib/jvm whose folder name is the greatest (compared as
// text without regard to case, as runtimes were always chosen by their names).
#include <filesystem>
#include <optional>
#include <string_view>

#include "storage/Utilidades/Sistema.h"

namespace vintara {

class EspacioTrabajo;

// raiz replaces "/" for the runtimes folder, so tests lay out a machine of their own.
std::optional<std::filesystem::path> DetectarJava(const TSistema& sistema,
                                                  std::string_view guardado,
                                                  const std::filesystem::path& raiz = "/");

// The same with the value stored in the workspace's conf.bd; a missing or unreadable
// settings file counts as no stored value.
std::optional<std::filesystem::path> DetectarJava(const TSistema& sistema,
                                                  const EspacioTrabajo& espacio,
                                                  const std::filesystem::path& raiz = "/");

// The runtime's version as `java -version` states it ("17.0.15", "1.8.0"), reduced to its
// leading digits and dots; empty when the text names none.
std::string VersionJava(std::string_view salidaVersion);

} // namespace vintara
