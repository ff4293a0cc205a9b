#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check_manual_pages.sh TAVRO_CLI PAGE...
# Formats each manual page as man does, with groff's warnings on, and fails on
# any warning. Then checks that tavro-cli.1 (the page whose name ends so)
# describes every command that `tavro-cli --help` lists and every option that
# each command's --help prints, so a command or option added later without
# its description is caught.
set -u
cli=$1
shift
status=0
cli_page=
for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        echo "$page: formatting warnings:"
        echo "$warnings"
        status=1
    fi
    case $page in *tavro-cli.1) cli_page=$page ;; esac
done
[ -n "$cli_page" ] || exit $status

# The page's text with groff's escaped hyphens as plain ones.
text=$(sed 's/\\-/-/g' "$cli_page")
commands=$("$cli" --help | sed -n '/^Commands:/,/^$/s/^  \([a-z0-9][a-z0-9-]*\) .*/\1/p')
[ -n "$commands" ] || { echo "tavro-cli --help lists no commands"; exit 1; }
for option in --help --version; do
    printf '%s\n' "$text" | grep -q -- "$option" || { echo "$cli_page: option $option missing"; status=1; }
done
for command in $commands; do
    if ! printf '%s\n' "$text" | grep -qx "\.SS $command"; then
        echo "$cli_page: no subsection .SS $command"
        status=1
        continue
    fi
    # The command's subsection: from its .SS line to the next section line.
    section=$(printf '%s\n' "$text" | sed -n "/^\.SS $command\$/,/^\.S[SH] /p")
    options=$("$cli" "$command" --help | grep -oE '(^|[][ |,])--?[a-z][a-z0-9-]*' | sed 's/^[][ |,]//' | sort -u)
    for option in $options; do
        [ "$option" = --help ] && continue
        printf '%s\n' "$section" | grep -q -- "$option\\b" ||
            { echo "$cli_page: option $option of '$command' missing from its subsection"; status=1; }
    done
done
exit $status
