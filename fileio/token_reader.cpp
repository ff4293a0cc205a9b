// SPDX-License-Identifier: GPL-3.0-or-later
#include "fileio/token_reader.hpp"

namespace tavro {

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

bool IsBlank(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

bool TTokenReader::Next(std::size_t limit, std::string& token) {
    token.clear();
    int c = SkipBlanks();
    while (c != kEnd && !IsBlank(c)) {
        if (token.size() == limit) return false;
        token.push_back(static_cast<char>(c));
        buffer_.sbumpc();
        c = buffer_.sgetc();
    }
    return !token.empty();
}

bool TTokenReader::AtEnd() { return SkipBlanks() == kEnd; }

int TTokenReader::SkipBlanks() {
    int c = buffer_.sgetc();
    while (c != kEnd && IsBlank(c)) {
        buffer_.sbumpc();
        c = buffer_.sgetc();
    }
    return c;
}

}  // namespace tavro
