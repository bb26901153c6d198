#pragma once
// What a failed system call means, in the user's words (Catalan), for the messages that name
// the cause of a failure: the system's own text is English under the C locale.
#include <string>
#include <system_error>

namespace vintara {

// The cause of an errno value, starting in lower case ("el disc és ple ..."): named for the
// failures a user can act on, the number otherwise.
std::string CausaErrorSistema(int codigo);
// The same for an error_code of the generic or system category.
std::string CausaErrorSistema(const std::error_code& ec);

} // namespace vintara
