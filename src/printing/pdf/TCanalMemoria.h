#pragma once
#include <string_view>

#include "printing/pdf/TCanal.h"

namespace vintara {

// A channel over a memory block the caller keeps alive while the channel is used.
class TCanalMemoria : public TCanal {
public:
    explicit TCanalMemoria(std::string_view bloque);

protected:
    std::int64_t Ventana(std::int64_t posicion, const unsigned char*& inicio,
                         const unsigned char*& fin) override;

private:
    std::string_view bloque_;
};

} // namespace vintara
