#pragma once
// Where a converter job keeps the files an outside program must read: a folder only the user
// can enter, removed when the job ends however it ends — also when the application is stopped
// by SIGINT or SIGTERM while the job runs — and, after a run killed outright, at the next job.
#include <filesystem>

namespace vintara {

class TCarpetaPrivadaTrabajo {
public:
    // A new folder (0700) inside padre. Throws ErrorVintara when it cannot be made.
    explicit TCarpetaPrivadaTrabajo(const std::filesystem::path& padre);
    ~TCarpetaPrivadaTrabajo();
    TCarpetaPrivadaTrabajo(const TCarpetaPrivadaTrabajo&) = delete;
    TCarpetaPrivadaTrabajo& operator=(const TCarpetaPrivadaTrabajo&) = delete;

    const std::filesystem::path& ruta() const { return ruta_; }

private:
    std::filesystem::path ruta_;
    int ranura_ = -1;
};

// Removes what killed jobs left in padre: the private folders of processes that no longer
// run, and the page files, requests and header templates that earlier versions wrote straight
// into the converter's folders. Jobs of running processes are left alone.
void LimpiarRestosConversor(const std::filesystem::path& trabajo);

} // namespace vintara
