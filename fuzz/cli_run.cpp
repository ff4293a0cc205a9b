// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli_run.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "cli/arguments.hpp"
#include "failure.hpp"

namespace tavro::fuzz {

namespace {

// Standard output goes to a file of this process for the scope.
class TCapturedOutput {
public:
    TCapturedOutput()
        : path_(std::filesystem::temp_directory_path() / ("tavro-fuzz-output-" + std::to_string(getpid()))) {
        std::fflush(stdout);
        saved_ = dup(STDOUT_FILENO);
        const int file = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (saved_ < 0 || file < 0) Fail("cannot capture the output in", path_.string());
        dup2(file, STDOUT_FILENO);
        close(file);
    }
    ~TCapturedOutput() { Restore(); }
    TCapturedOutput(const TCapturedOutput&) = delete;
    TCapturedOutput& operator=(const TCapturedOutput&) = delete;

    std::string Text() {
        Restore();
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        close(saved_);
        saved_ = -1;
    }

    std::filesystem::path path_;
    int saved_ = -1;
};

// Standard input reads a file holding `input` for the scope: the commands read
// the file descriptor itself, as they do in the tool.
class TRedirectedInput {
public:
    explicit TRedirectedInput(const std::string& input)
        : path_(std::filesystem::temp_directory_path() / ("tavro-fuzz-input-" + std::to_string(getpid()))) {
        std::ofstream(path_, std::ios::binary) << input;
        saved_ = dup(STDIN_FILENO);
        const int file = open(path_.c_str(), O_RDONLY);
        if (saved_ < 0 || file < 0) Fail("cannot give the input from", path_.string());
        dup2(file, STDIN_FILENO);
        close(file);
    }
    ~TRedirectedInput() {
        dup2(saved_, STDIN_FILENO);
        close(saved_);
    }
    TRedirectedInput(const TRedirectedInput&) = delete;
    TRedirectedInput& operator=(const TRedirectedInput&) = delete;

private:
    std::filesystem::path path_;
    int saved_ = -1;
};

}  // namespace

std::string RunCommand(TCommand command, const std::vector<std::string_view>& args,
                       const std::string& input) {
    const TRedirectedInput redirected(input);
    TCapturedOutput output;
    try {
        command(args);
    } catch (const cli::UsageError&) {
        // Refused as a whole: the tool says why and exits with 2.
    }
    return output.Text();
}

}  // namespace tavro::fuzz
