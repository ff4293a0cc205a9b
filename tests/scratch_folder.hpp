// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <system_error>

namespace tavro::test_support {

// A new empty folder under the system's temporary folder, removed with its
// contents at the end of the scope.
class TScratchFolder {
public:
    TScratchFolder() {
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() / ("tavro-test-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
    }
    ~TScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Makes a folder the working folder for the scope, then returns to the previous one.
class TWorkingFolder {
public:
    explicit TWorkingFolder(const std::filesystem::path& folder)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(folder);
    }
    ~TWorkingFolder() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    TWorkingFolder(const TWorkingFolder&) = delete;
    TWorkingFolder& operator=(const TWorkingFolder&) = delete;

private:
    std::filesystem::path previous_;
};

// An empty scratch folder that is the working folder for the scope, so that no
// data file lying in the usual working folder can take part in a test.
class TEmptyWorkingFolder {
public:
    TEmptyWorkingFolder() : working_(folder_.Path()) {}
    const TScratchFolder& Folder() const { return folder_; }

private:
    TScratchFolder folder_;
    TWorkingFolder working_;
};

// The whole contents of a file as bytes; empty when it cannot be read.
inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Makes `text` the whole contents of a file, byte for byte.
inline void WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace tavro::test_support
