# Ctrl+Z suspends VEDO as it would any full-screen program: the terminal is put back and the job
# stops; `fg` brings the screen back exactly as it was, an entry half typed included, and the
# entry goes on. Put in the background it stays stopped and uses no time. SIGTSTP sent from
# outside does the same, and so do SIGSTOP and SIGCONT. Ctrl+C stays a key of VEDO's own. A
# suspended VEDO ended from its shell, or whose terminal goes away, keeps its work.
# Usage: bash suspend.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

# VEDO as a job of an interactive shell: job control tells when it stops, and `fg` brings it
# back. (The harness's command line would go on to its next command when VEDO stops.)
e2e_tmux -u -f "$E2E_WORK/tmux.conf" new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    env -i HOME="$E2E_WORK" HISTFILE=/dev/null PATH="$PATH" TERM=tmux-256color LANG=C.UTF-8 \
    SHELL=/bin/sh PS1='outer$ ' bash --norc --noprofile -i ||
    e2e_fail "tmux would not start"
e2e_wait_for 'outer$'
e2e_type "cd '$E2E_DIR' && stty -g >../tty.before"
e2e_keys Enter
e2e_type "'$E2E_VEDO'"
e2e_keys Enter
e2e_reach_main_menu

vedo_pid() { pgrep -P "$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')" -x vedo | head -n 1; }
state_of() { ps -o stat= -p "$1" | cut -c1; }
# User and system time of the process, in clock ticks.
ticks_of() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The outer shell has the terminal back: its own screen, the cursor shown, the job stopped.
expect_stopped() {
    e2e_wait_for "Stopped"
    local tries=40
    while [ "$(state_of "$pid")" != T ] && [ $tries -gt 0 ]; do
        sleep 0.05
        tries=$((tries - 1))
    done
    [ "$(state_of "$pid")" = T ] || e2e_fail "$1: VEDO is not stopped ($(state_of "$pid"))"
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] ||
        e2e_fail "$1: the terminal was left in the alternate screen"
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_flag}')" = 1 ] ||
        e2e_fail "$1: the cursor was left hidden"
}

# `fg`: the screen comes back as it was, cell for cell.
expect_back() {
    e2e_keys C-l
    e2e_type "fg"
    e2e_keys Enter
    local tries=100
    while [ "$(e2e_screen)" != "$before" ] && [ $tries -gt 0 ]; do
        sleep 0.05
        tries=$((tries - 1))
    done
    [ "$(e2e_screen)" = "$before" ] ||
        e2e_fail "$1: after fg the screen is not as it was; before it was:
$before"
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 1 ] ||
        e2e_fail "$1: after fg the program is not in the alternate screen"
}

# An entry in the middle: the owner half typed on screen A.
e2e_keys C
e2e_open_section A "LENDER INFORMATION"
e2e_type "ROBIN HALF"
e2e_wait_for "ROBIN HALF"
sleep 0.3
before=$(e2e_screen)
pid=$(vedo_pid)
[ -n "$pid" ] || e2e_fail "no VEDO process"

# Ctrl+Z, then fg.
e2e_keys C-z
expect_stopped "Ctrl+Z"
expect_back "Ctrl+Z"

# In the background it stops again at once (it would take the terminal) and uses no time.
e2e_keys C-z
expect_stopped "Ctrl+Z again"
e2e_type "bg"
e2e_keys Enter
sleep 0.5
[ "$(state_of "$pid")" = T ] || e2e_fail "in the background VEDO runs ($(state_of "$pid"))"
ticks=$(ticks_of "$pid")
sleep 1
[ "$(state_of "$pid")" = T ] || e2e_fail "in the background VEDO runs ($(state_of "$pid"))"
[ "$(ticks_of "$pid")" = "$ticks" ] || e2e_fail "in the background VEDO uses time"
expect_back "bg, then fg"

# SIGTSTP from outside does what Ctrl+Z does.
kill -TSTP "$pid"
expect_stopped "SIGTSTP"
expect_back "SIGTSTP"

# SIGSTOP cannot be caught: the terminal stays as it is, and SIGCONT (VEDO is then in the
# background, so it stops at the terminal) and fg redraw it all the same.
kill -STOP "$pid"
e2e_wait_for "Stopped"
kill -CONT "$pid"
sleep 0.3
expect_back "SIGSTOP and SIGCONT"

# Ctrl+C is a key, not the end of the program; the entry goes on where it was.
e2e_keys C-c
sleep 0.3
[ "$(e2e_screen)" = "$before" ] || e2e_fail "Ctrl+C changed the screen"
e2e_type " WREN"
e2e_keys Enter
e2e_expect_at_soon 4 7 "ROBIN HALF WREN"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
e2e_keys Q
e2e_wait_for "Quit?"
e2e_keys y
e2e_wait_for 'outer$'
e2e_type "echo VEDO-EXIT=\$?; stty -g >../tty.after; cmp -s ../tty.before ../tty.after && echo TTY-SAME"
e2e_keys Enter
e2e_wait_for "VEDO-EXIT=0"
e2e_wait_for "TTY-SAME"

# Suspended with unsaved work and ended from its shell (`kill %1`: SIGTERM, then SIGCONT): the
# work is kept and the job ends, in the background, without stopping again at the terminal.
e2e_type "clear; '$E2E_VEDO'"
e2e_keys Enter
e2e_reach_main_menu
e2e_keys C
e2e_open_section A "LENDER INFORMATION"
e2e_type "KILLED SUSPENDED"
e2e_wait_for "KILLED SUSPENDED"
sleep 0.3
pid=$(vedo_pid)
e2e_keys C-z
expect_stopped "Ctrl+Z before kill %1"
e2e_keys C-l
e2e_type "kill %1"
e2e_keys Enter
tries=100
while kill -0 "$pid" 2>/dev/null && [ "$(state_of "$pid")" != Z ] && [ $tries -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
done
[ $tries -gt 0 ] || e2e_fail "kill %1 left VEDO $(state_of "$pid")"
e2e_keys Enter
e2e_wait_for "Exit 143"
grep -q "^KILLED SUSPENDED," "$E2E_DIR"/RECOV*.RPT 2>/dev/null ||
    e2e_fail "the work of a suspended VEDO ended by kill %1 was lost"
rm -f "$E2E_DIR"/RECOV*.RPT

# Suspended with unsaved work, and then the terminal goes away (its shell sends the stopped job
# SIGHUP and SIGCONT): the work is kept, what was being typed included.
e2e_type "clear; '$E2E_VEDO'"
e2e_keys Enter
e2e_reach_main_menu
e2e_keys C
e2e_open_section A "LENDER INFORMATION"
e2e_type "LEFT SUSPENDED"
e2e_wait_for "LEFT SUSPENDED"
sleep 0.3
pid=$(vedo_pid)
e2e_keys C-z
expect_stopped "Ctrl+Z before the hangup"
e2e_tmux kill-server
tries=100
while kill -0 "$pid" 2>/dev/null && [ $tries -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
done
kill -0 "$pid" 2>/dev/null && e2e_fail "VEDO is still there after the terminal went away"
E2E_SOCKET=  # the server is gone: nothing to show
grep -q "^LEFT SUSPENDED," "$E2E_DIR"/RECOV*.RPT 2>/dev/null ||
    e2e_fail "the work of a suspended VEDO was lost when its terminal went away"
e2e_pass
