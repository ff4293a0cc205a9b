// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs tavro-cli and other command lines for the tests, and reads what they print.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/scratch_folder.hpp"

namespace tavro::test_support {

inline std::string ReadWholeFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// What a command line printed on standard output and on standard error, and its
// exit status (-1 when it did not exit normally).
struct TCommandRun {
    int Exit;
    std::string Out, Err;
    std::string Output() const { return Out + Err; }
};

inline TCommandRun RunCommandLine(const std::string& commandLine) {
    const TScratchFolder capture;
    const std::string out = capture.File("out"), err = capture.File("err");
    const int status = std::system((commandLine + " >'" + out + "' 2>'" + err + "'").c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadWholeFile(out), ReadWholeFile(err)};
}

// The command line that runs tavro-cli with `args` in `folder`, the working
// folder where it looks for and writes its files.
inline std::string CliCommandLine(const std::filesystem::path& folder, const std::string& args) {
    return "cd '" + folder.string() + "' && '" TAVRO_CLI_PATH "' " + args;
}

inline TCommandRun RunCli(const std::filesystem::path& folder, const std::string& args) {
    return RunCommandLine(CliCommandLine(folder, args));
}

// The text of a key's value in a one-level JSON object, without quotes.
inline std::string JsonValue(const std::string& json, const std::string& key) {
    const std::string label = "\"" + key + "\": ";
    const std::size_t at = json.find(label);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no key " << key << " in " << json;
        return "";
    }
    const std::size_t start = at + label.size();
    std::string value = json.substr(start, json.find_first_of(",}", start) - start);
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    return value;
}

inline double JsonDouble(const std::string& json, const std::string& key) {
    const std::string value = JsonValue(json, key);
    return value.empty() ? 0.0 : std::stod(value);
}

}  // namespace tavro::test_support
