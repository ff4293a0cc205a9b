#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: spdx_lines.sh SOURCE_FOLDER [--add]
# Every source file of the project starts with its licence line,
#   SPDX-License-Identifier: GPL-3.0-or-later
# as a comment in the file's own syntax (after the "#!" line of a script).
# Without --add: lists the files that lack it and fails if there are any.
# With --add: writes the line at the top of each file that lacks it.
# The files are those git tracks (every file, outside a git checkout).
set -u
root=$1
mode=${2:-check}
line='SPDX-License-Identifier: GPL-3.0-or-later'
cd "$root" || exit 2

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    list_files() { git ls-files; }
else
    list_files() { find . -path './build*' -prune -o -type f -print | sed 's|^\./||'; }
fi

# The comment that holds the line in a file of the given name, or nothing
# for a file that is not source code.
comment_for() {
    case $1 in
        *.cpp | *.hpp | *.h | *.cc | *.hpp.in | *.cpp.in) echo "// $line" ;;
        *.py | *.sh | *.cmake | */CMakeLists.txt | CMakeLists.txt | */Makefile | Makefile | *.mk)
            echo "# $line" ;;
    esac
}

has_line() {
    head -n 2 "$1" | {
        read -r first || exit 1
        case $first in
            *"$line"*) exit 0 ;;
            '#!'*) read -r second && case $second in *"$line"*) exit 0 ;; esac ;;
        esac
        exit 1
    }
}

missing=0
list_files | while IFS= read -r file; do
    comment=$(comment_for "$file")
    [ -n "$comment" ] && [ -f "$file" ] || continue
    has_line "$file" && continue
    if [ "$mode" = --add ]; then
        if [ ! -s "$file" ]; then
            printf '%s\n' "$comment" >"$file"
        elif head -n 1 "$file" | grep -q '^#!'; then
            sed -i "1a $comment" "$file"
        else
            sed -i "1i $comment" "$file"
        fi
        echo "added: $file"
    else
        echo "no licence line: $file"
    fi
done | tee /dev/stderr | grep '^no licence line' >/dev/null && missing=1
if [ $missing = 1 ]; then
    echo "Run: sh tools/spdx_lines.sh . --add"
    exit 1
fi
exit 0
