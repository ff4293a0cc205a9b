#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: format_sources.sh SOURCE_FOLDER [--apply]
# Checks every C++ source file against the style in .clang-format and lists
# those that differ (exit 1); with --apply, formats them in place. The
# generated tables (astro/builtin_tables_data.cpp and
# ephemeris/sun_series_table_data.cpp) stay as their generators write them,
# and tests/data/ holds fixtures, not code (one of them is laid out wrongly on
# purpose, for the test that this check finds it).
# The files are those git tracks, or every file when the folder is not a
# checkout. The formatter is clang-format 14 (Debian's clang-format-14), whose
# layout the tree follows; another version may lay some lines out otherwise.
set -u
root=$1
mode=${2:-check}
cd "$root" || exit 2
formatter=${CLANG_FORMAT:-clang-format-14}
command -v "$formatter" >/dev/null || { echo "$formatter is not installed"; exit 2; }

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list_files() { git ls-files; }
else
    list_files() { find . -path './build*' -prune -o -type f -print | sed 's|^\./||'; }
fi

list_files | grep -E '\.(cpp|hpp|h|cc)$' |
    grep -v -E '^(astro/builtin_tables_data\.cpp|ephemeris/sun_series_table_data\.cpp|tests/data/)' |
    if [ "$mode" = --apply ]; then
        xargs -r "$formatter" -i --style=file
    else
        xargs -r "$formatter" --dry-run --Werror --style=file 2>&1 |
            sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error.*/\1/p' | sort -u |
            { if read -r first; then
                  { echo "$first"; cat; } | sed 's/^/not formatted: /'
                  echo "Run: sh tools/format_sources.sh . --apply"
                  exit 1
              fi; }
    fi
