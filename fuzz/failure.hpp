// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tavro::fuzz {

// Reports a broken property with the text that shows it and aborts, so the
// fuzzer keeps the input. The report also reaches the fuzzer's own error
// output when the target's standard error is closed.
[[noreturn]] void Fail(const std::string& what, const std::string& text = "");

// Fails with `what` when the text holds "nan" or "inf" in any letter case.
void RequireNoNonNumber(const std::string& text, const std::string& what);

}  // namespace tavro::fuzz
