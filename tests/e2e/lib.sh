# Helpers for the end-to-end tests: the real binary in a detached tmux session of 80 x 25, driven
# by send-keys and read back with capture-pane. Source it, then call e2e_init with the arguments
# the test was given (<vedo binary> <folder of the shipped data files, build/data>).
#
#   e2e_init "$@"              checks the arguments, makes a scratch copy of the run directory
#   e2e_start [COLS ROWS]      starts a shell in tmux (80 x 25 unless given) and VEDO from it in
#                              the scratch directory
#   e2e_keys KEY...            tmux send-keys (names such as Enter, Escape, F1, M-1, or text)
#   e2e_type TEXT              types TEXT literally
#   e2e_wait_for TEXT [SECS]   waits until TEXT is on the screen; fails with the screen if not
#   e2e_wait_gone TEXT [SECS]  waits until TEXT has left the screen
#   e2e_expect_at ROW COL TEXT the screen holds TEXT from row ROW, column COL (1-based)
#   e2e_expect_style ROW COL FG BG [blink]  the cell's PC colours (FG 0-15, BG 0-7)
#   e2e_resize COLS ROWS       resizes the tmux window
#   e2e_wait_exit              waits until VEDO has ended, checks status 0 and the terminal modes
#   e2e_reach_main_menu        takes start-up past any error box to the main menu
#   e2e_take_offer L TITLE     Enter at the selector offering L, then waits for TITLE
#   e2e_open_section L TITLE   the letter L at the selector, then waits for TITLE
#   e2e_entries TEXT...        each TEXT typed and ended by Enter ("" is Enter alone)
#   e2e_expect_at_soon R C T   like e2e_expect_at, waiting a few seconds for the text
# Everything is torn down when the script ends, however it ends.

set -u
export LC_ALL=C.UTF-8

E2E_FAILED=0
E2E_NAME=$(basename "${BASH_SOURCE[1]:-e2e}" .sh)

e2e_log() { printf '%s: %s\n' "$E2E_NAME" "$*" >&2; }

e2e_fail() {
    e2e_log "FAIL: $*"
    if [ -n "${E2E_SOCKET:-}" ]; then
        e2e_log "screen:"
        e2e_screen | sed 's/^/  |/' >&2
    fi
    E2E_FAILED=1
    exit 1
}

e2e_teardown() {
    if [ -n "${E2E_SOCKET:-}" ]; then tmux -L "$E2E_SOCKET" kill-server 2>/dev/null; fi
    # The program may still be writing as it ends on the server's hangup.
    local tries=20
    while [ -n "${E2E_WORK:-}" ] && [ -d "$E2E_WORK" ] && [ $tries -gt 0 ]; do
        rm -rf "$E2E_WORK" 2>/dev/null || sleep 0.1
        tries=$((tries - 1))
    done
}
trap e2e_teardown EXIT

e2e_init() {
    [ $# -ge 2 ] || { echo "usage: $0 <vedo binary> <run directory>" >&2; exit 2; }
    E2E_VEDO=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
    E2E_RUN_DIR=$2
    [ -x "$E2E_VEDO" ] || e2e_fail "no binary at $E2E_VEDO"
    [ -d "$E2E_RUN_DIR" ] || e2e_fail "no run directory at $E2E_RUN_DIR"
    command -v tmux >/dev/null || e2e_fail "tmux is not installed"
    E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/vedo-e2e.XXXXXX")
    E2E_DIR=$E2E_WORK/run
    cp -R "$E2E_RUN_DIR" "$E2E_DIR"
    # While the installed definitions file is still a placeholder the program cannot start:
    # give it items of its own, so the tests prove the terminal rather than the data.
    local items
    items=$(grep -c . "$E2E_DIR/vedo.def" 2>/dev/null)
    if [ "${items:-0}" -lt 55 ]; then
        for i in $(seq 1 55); do echo "\"Item $i\""; done >"$E2E_DIR/vedo.def"
    fi
    # A socket of our own, so that tests (and a user's own tmux) never meet.
    E2E_SOCKET=vedo-e2e-$E2E_NAME-$$
    E2E_SESSION=e2e
    cat >"$E2E_WORK/tmux.conf" <<'EOF'
set -g status off
set -g default-terminal tmux-256color
set -g escape-time 10
set -g history-limit 100
EOF
    # The shell VEDO's shell command starts: a prompt of its own, so the test sees where it is.
    printf "PS1='inner\$ '\n" >"$E2E_WORK/shrc"
}

e2e_tmux() { tmux -L "$E2E_SOCKET" "$@"; }

e2e_screen() { e2e_tmux capture-pane -p -t "$E2E_SESSION" 2>/dev/null; }

# Starts an outer shell in an 80 x 25 session (or COLS x ROWS) and VEDO from it, so that leaving
# VEDO shows whether the outer shell's terminal came back as it was.
e2e_start() {
    e2e_tmux -u -f "$E2E_WORK/tmux.conf" new-session -d -s "$E2E_SESSION" -x "${1:-80}" -y "${2:-25}" \
        env -i HOME="$E2E_WORK" HISTFILE=/dev/null PATH="$PATH" TERM=tmux-256color LANG=C.UTF-8 SHELL=/bin/sh ENV="$E2E_WORK/shrc" \
        PS1='outer$ ' bash --norc --noprofile -i ||
        e2e_fail "tmux would not start"
    e2e_wait_for 'outer$'
    e2e_type "cd '$E2E_DIR' && stty -g >../tty.before; '$E2E_VEDO'; echo VEDO-EXIT=\$?; stty -g >../tty.after; cmp -s ../tty.before ../tty.after && echo TTY-SAME"
    e2e_keys Enter
}

e2e_keys() { e2e_tmux send-keys -t "$E2E_SESSION" "$@"; }
# Text typed as it stands (no key names, and a ";" is no tmux command separator).
e2e_type() { e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$1"; }

e2e_wait_for() {
    local text=$1 seconds=${2:-10} tries
    tries=$((seconds * 20))
    while [ "$tries" -gt 0 ]; do
        e2e_screen | grep -qF -- "$text" && return 0
        sleep 0.05
        tries=$((tries - 1))
    done
    e2e_fail "\"$text\" did not appear within ${seconds}s"
}

e2e_wait_gone() {
    local text=$1 seconds=${2:-10} tries
    tries=$((seconds * 20))
    while [ "$tries" -gt 0 ]; do
        e2e_screen | grep -qF -- "$text" || return 0
        sleep 0.05
        tries=$((tries - 1))
    done
    e2e_fail "\"$text\" did not go away within ${seconds}s"
}

# Waits for a file to be there: what the screen shows under a box says nothing about the disk.
e2e_wait_file() {
    local file=$1 seconds=${2:-10} tries
    tries=$((seconds * 20))
    while [ "$tries" -gt 0 ]; do
        [ -e "$file" ] && return 0
        sleep 0.05
        tries=$((tries - 1))
    done
    e2e_fail "$file did not appear within ${seconds}s"
}

# The first of the texts that appears, as its index from 1 (0 when none does in time).
e2e_wait_any() {
    local seconds=$1 tries i screen
    shift
    tries=$((seconds * 20))
    while [ "$tries" -gt 0 ]; do
        screen=$(e2e_screen)
        i=1
        for text in "$@"; do
            if grep -qF -- "$text" <<<"$screen"; then echo "$i"; return 0; fi
            i=$((i + 1))
        done
        sleep 0.05
        tries=$((tries - 1))
    done
    echo 0
}

# Row ROW of the screen padded to 80 columns (characters, not bytes).
e2e_row() {
    local line
    line=$(e2e_screen | sed -n "${1}p")
    printf '%-80s' "$line"
}

e2e_expect_at() {
    local row=$1 col=$2 text=$3 line got
    line=$(e2e_row "$row")
    got=${line:$((col - 1)):${#text}}
    [ "$got" = "$text" ] || e2e_fail "row $row column $col holds \"$got\", expected \"$text\""
}

# The colours of one cell as capture-pane shows them: "fg bg flags", colours as the terminal
# numbers them (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta, 6 cyan, 7 white, +8
# bright; "d" for the terminal's default), flags from b (bold), k (blink), r (reverse).
e2e_cell_style() {
    e2e_tmux capture-pane -p -e -N -t "$E2E_SESSION" | perl -CS -e '
        my ($row, $col) = @ARGV;
        my ($fg, $bg, %f) = ("d", "d");
        my $n = 0;
        while (my $line = <STDIN>) {
            chomp $line;
            $n++;
            my $c = 0;
            while (length $line) {
                if ($line =~ s/^\e\[([0-9;:]*)m//) {
                    my @p = split /[;:]/, ($1 eq "" ? "0" : $1);
                    while (@p) {
                        my $v = shift @p;
                        if ($v == 0) { ($fg, $bg, %f) = ("d", "d"); }
                        elsif ($v == 1) { $f{b} = 1 } elsif ($v == 5) { $f{k} = 1 } elsif ($v == 7) { $f{r} = 1 }
                        elsif ($v == 22) { delete $f{b} } elsif ($v == 25) { delete $f{k} } elsif ($v == 27) { delete $f{r} }
                        elsif ($v >= 30 && $v <= 37) { $fg = $v - 30 } elsif ($v == 39) { $fg = "d" }
                        elsif ($v >= 40 && $v <= 47) { $bg = $v - 40 } elsif ($v == 49) { $bg = "d" }
                        elsif ($v >= 90 && $v <= 97) { $fg = $v - 82 } elsif ($v >= 100 && $v <= 107) { $bg = $v - 92 }
                        elsif ($v == 38 || $v == 48) { shift @p; my $x = shift @p; if ($v == 38) { $fg = $x } else { $bg = $x } }
                    }
                    next;
                }
                if ($line =~ s/^\e[^a-zA-Z]*[a-zA-Z]//) { next; }
                $line =~ s/^(.)//s;
                $c++;
                if ($n == $row && $c == $col) { print "$fg $bg ", join("", sort keys %f), "\n"; exit 0; }
            }
        }
        print "none\n";
    ' "$1" "$2"
}

# PC colour number as the terminal numbers it.
e2e_pc_colour() {
    local map=(0 4 2 6 1 5 3 7)
    echo $((${map[$(($1 & 7))]} + ($1 & 8)))
}

e2e_expect_style() {
    local row=$1 col=$2 fg bg want got
    fg=$(e2e_pc_colour "$3")
    bg=$(e2e_pc_colour "$4")
    got=$(e2e_cell_style "$row" "$col")
    local gfg gbg gflags
    read -r gfg gbg gflags <<<"$got"
    want="fg $fg bg $bg"
    [ "$gfg" = "$fg" ] && [ "$gbg" = "$bg" ] ||
        e2e_fail "cell $row,$col has colours \"$got\", expected $want (PC $3 on $4)"
    if [ "${5:-}" = blink ]; then
        [[ ${gflags:-} == *k* ]] || e2e_fail "cell $row,$col does not blink (\"$got\")"
    else
        [[ ${gflags:-} != *k* ]] || e2e_fail "cell $row,$col blinks (\"$got\")"
    fi
}

e2e_resize() { e2e_tmux resize-window -t "$E2E_SESSION" -x "$1" -y "$2"; }

# VEDO has ended with status 0 and the outer shell's terminal settings are as they were.
e2e_wait_exit() {
    e2e_wait_for "VEDO-EXIT=" 10
    e2e_screen | grep -qF "VEDO-EXIT=0" || e2e_fail "VEDO did not end with status 0"
    e2e_wait_for "TTY-SAME" 5
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] ||
        e2e_fail "the terminal was left in the alternate screen"
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_flag}')" = 1 ] ||
        e2e_fail "the cursor was left hidden"
}

# The selector offers LETTER; Enter takes the offer and the screen's TITLE appears.
e2e_take_offer() {
    e2e_wait_for "[$1]    Enter Report Section"
    e2e_keys Enter
    e2e_wait_for "$2"
}

# From the selector (whatever it offers), the section by its LETTER, until its TITLE appears.
e2e_open_section() {
    e2e_wait_for "Enter Report Section"
    e2e_type "$1"
    e2e_wait_for "$2"
}

# Each argument typed as one entry and ended with Enter ("" is Enter alone, keeping the value).
e2e_entries() {
    local e
    for e in "$@"; do
        [ -n "$e" ] && e2e_type "$e"
        e2e_keys Enter
    done
}

# The screen holds TEXT from row ROW, column COL within a few seconds: a screen reaches the
# terminal in more than one piece, so a title can be there before the rows under it.
e2e_expect_at_soon() {
    local row=$1 col=$2 text=$3 line tries=100
    while [ $tries -gt 0 ]; do
        line=$(e2e_row "$row")
        [ "${line:$((col - 1)):${#text}}" = "$text" ] && return 0
        sleep 0.05
        tries=$((tries - 1))
    done
    e2e_expect_at "$row" "$col" "$text"
}

# From wherever VEDO is, to the main menu and Q y; waits until it has ended with status 0.
e2e_quit_vedo() {
    e2e_keys F10
    e2e_wait_for "M A I N   M E N U"
    e2e_keys Q
    e2e_wait_for "Quit?"
    e2e_keys y
    e2e_wait_for "VEDO-EXIT=0"
}

# Start-up ends in the main menu; where data files are missing it first shows the error
# handler's box (and perhaps the selector offering Z): takes it past them.
# From the main menu: section A filled in far enough for the report to print (its owner, when
# given, and its property-rights code), and back at the main menu.
e2e_make_printable_report() {
    local i
    e2e_keys C
    e2e_wait_for "Enter Report Section"
    e2e_keys A
    e2e_wait_for "LENDER INFORMATION"
    [ -z "${1:-}" ] || e2e_type "$1"
    for i in $(seq 1 16); do e2e_keys Enter; done
    e2e_wait_for "Property Rights"
    e2e_type "1"
    e2e_keys Enter
    e2e_wait_for "Enter Report Section"
    e2e_keys F10
    e2e_wait_for "M A I N   M E N U"
}

e2e_reach_main_menu() {
    local attempt
    for attempt in 1 2 3 4 5; do
        case $(e2e_wait_any 15 "Enter Report Section" "File Not Found" "Error #" "M A I N   M E N U") in
            1) e2e_keys Enter; e2e_wait_gone "Enter Report Section" ;;
            2 | 3)
                # The box stays under whatever comes next: wait for that instead.
                e2e_keys Space
                [ "$(e2e_wait_any 10 "Enter Report Section" "M A I N   M E N U")" != 0 ] ||
                    e2e_fail "the error box led nowhere"
                ;;
            4) return 0 ;;
            *) e2e_fail "start-up did not reach the main menu" ;;
        esac
    done
    e2e_fail "start-up kept showing messages"
}

e2e_pass() {
    e2e_log "passed"
    exit 0
}
