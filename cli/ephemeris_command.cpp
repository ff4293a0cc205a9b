#include "cli/cli_args.hpp"
#include "cli/commands.hpp"

namespace tavro::cli {

int RunEphemerisCommand(std::span<const std::string_view>) {
    throw UsageError("the ephemeris command is not available yet");
}

}  // namespace tavro::cli
