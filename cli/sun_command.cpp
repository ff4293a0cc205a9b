#include "cli/cli_args.hpp"
#include "cli/commands.hpp"

namespace tavro::cli {

int RunSunCommand(std::span<const std::string_view>) {
    throw UsageError("the sun command is not available yet");
}

}  // namespace tavro::cli
