// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <streambuf>
#include <string>

namespace tavro {

// Splits a byte stream into tokens separated by whitespace (space, tab, line
// breaks, vertical tab, form feed), ignoring the line structure and never
// holding more than one bounded token in memory, whatever the file holds.
class TTokenReader {
public:
    explicit TTokenReader(std::streambuf& buffer) : buffer_(buffer) {}

    // Reads the next token; false at the end of the input or when the token
    // is longer than `limit` characters (a damaged file).
    bool Next(std::size_t limit, std::string& token);

    // True when only whitespace remains.
    bool AtEnd();

private:
    int SkipBlanks();

    std::streambuf& buffer_;
};

}  // namespace tavro
