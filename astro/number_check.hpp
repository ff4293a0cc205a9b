// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace tavro {

// The edit boxes' check before a text is converted: digits with at most one
// "." or "," in all, optionally after a leading "-". No blanks, "+" or exponents.
bool IsValidNumber(std::string_view text);

}  // namespace tavro
