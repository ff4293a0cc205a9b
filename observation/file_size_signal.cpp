#include "observation/file_size_signal.hpp"

#include <csignal>

namespace tavro {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace tavro
