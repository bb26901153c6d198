#pragma once
// The message language of a program, taken from its workspace's settings when it starts.
#include <filesystem>

namespace vintara {

// Reads the setting of the workspace and the system's locale, and makes the choice the
// language every message of this process uses. Never throws: any failure keeps Catalan.
void FijarIdiomaMensajes(const std::filesystem::path& raizEspacio);

} // namespace vintara
