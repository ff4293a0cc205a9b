// SPDX-License-Identifier: GPL-3.0-or-later
// Laid out against .clang-format on purpose: the test source_format_finds_faults
// runs the format check on this folder and expects it to name this file.
int Twice(int x){return 2*x;}
