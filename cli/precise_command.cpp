#include "cli/cli_args.hpp"
#include "cli/commands.hpp"

namespace tavro::cli {

int RunPreciseCommand(std::span<const std::string_view>) {
    throw UsageError("the precise command is not available yet");
}

}  // namespace tavro::cli
