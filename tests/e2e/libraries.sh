# The rule for libraries: an interactive start loads no library it does not need to draw the
# main menu. The libraries of the PDF work live in the helper vedo-pdf, and those of the XML and
# database work must live in helper programs or be loaded on first use, never be linked into
# vedo. So the libraries vedo names (ldd) and the libraries mapped into it at the main menu, and
# again after a page is printed into a PDF, are the loader, the C library, its maths library and
# terminfo, and nothing else.
# Usage: bash libraries.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

# What the main menu needs: the kernel's vDSO and the loader, libc and libm (the C++ runtime's
# maths, linked into the binary), and terminfo for the terminal's strings.
needed='^(linux-vdso\.so\.[0-9]+|ld-linux[-a-z0-9_]*\.so\.[0-9]+|libc\.so\.6|libm\.so\.6|libtinfo\.so\.[0-9.]+)$'

# Every library name in a list (one a line) must be one the main menu needs.
only_needed() {
    local what=$1 list=$2 lib
    [ -n "$list" ] || e2e_fail "$what: no libraries at all (the check would prove nothing)"
    while read -r lib; do
        echo "$lib" | grep -Eq "$needed" ||
            e2e_fail "$what: $lib, which drawing the main menu does not need (put its work in a helper program or load it on first use)"
    done <<<"$list"
}

named=$(ldd "$E2E_VEDO" | awk '{print $1}' | sed 's#.*/##' | sort -u)
only_needed "ldd vedo" "$named"
echo "$named" | grep -q '^libtinfo' || e2e_fail "ldd vedo: no terminfo library in [$named]"

# The shared objects a running vedo has mapped, by file name.
mapped() {
    local pane vedo
    pane=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')
    vedo=$(pgrep -P "$pane" -f "$E2E_VEDO" | head -n 1)
    [ -n "$vedo" ] || e2e_fail "no vedo process under the shell $pane"
    awk '$6 ~ /\.so(\.|$)/ {print $6}' "/proc/$vedo/maps" | sed 's#.*/##' | sort -u
}

e2e_tmux -u -f "$E2E_WORK/tmux.conf" new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    env -i HOME="$E2E_WORK" PATH="$PATH" TERM=tmux-256color LANG=C.UTF-8 SHELL=/bin/sh \
    ENV="$E2E_WORK/shrc" PS1='outer$ ' bash --norc --noprofile -i ||
    e2e_fail "tmux would not start"
e2e_wait_for 'outer$'
e2e_type "cd '$E2E_DIR' && VEDO_PRINTER=pdf:$E2E_WORK/side.pdf '$E2E_VEDO'; echo VEDO-EXIT=\$?"
e2e_keys Enter
e2e_reach_main_menu
at_menu=$(mapped)
only_needed "mapped at the main menu" "$at_menu"
# (by name without the version: a file's name is its soname's with the full version)
unversioned() { sed 's/\.so.*/.so/' | grep -v '^linux-vdso' | sort -u; }
[ "$(echo "$at_menu" | unversioned)" = "$(echo "$named" | unversioned)" ] ||
    e2e_fail "the libraries mapped at the main menu [$at_menu] are not those ldd names [$named]"

# A page made into a PDF: qpdf and the image libraries load into the helper, not into vedo.
e2e_make_printable_report
e2e_keys P
e2e_wait_for "P R I N T   M E N U"
e2e_keys 1
e2e_wait_for "Ready Side One."
e2e_keys p
e2e_wait_for "P R I N T   M E N U"
[ -s "$E2E_WORK/side.pdf" ] || e2e_fail "side one made no PDF"
only_needed "mapped after printing into a PDF" "$(mapped)"
e2e_keys M
e2e_quit_vedo
