# Every signal that ends a process by default, sent to VEDO with unsaved changes: the work is
# in a recovery file and the terminal is as it was before VEDO started. A crash signal writes
# the copy made ready at the last key wait and ends as the signal does. A save past the
# file-size limit (ulimit -f) is a full disk: VEDO goes on, and the old file, the folder and the
# locks are as they were. A text typed but not confirmed is part of the recovery file. The
# shell of E starts with every signal at its default.
# Usage: bash signals.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

vedo_pid() { pgrep -P "$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')" -x vedo | head -n 1; }

start_vedo() {
    e2e_keys C-l
    e2e_type "clear; stty -g >../tty.before; '$E2E_VEDO'; echo VEDO-EXIT=\$?; stty -g >../tty.after; cmp -s ../tty.before ../tty.after && echo TTY-SAME"
    e2e_keys Enter
    e2e_reach_main_menu
}

# The owner's name typed on A; `confirmed` ends it with Enter and goes back to the main menu.
type_owner() {
    e2e_keys C
    e2e_open_section A "LENDER INFORMATION"
    e2e_type "$1"
    e2e_wait_for "$1"
    if [ "$2" = confirmed ]; then
        e2e_keys Enter F10
        e2e_wait_for "M A I N   M E N U"
    fi
    sleep 0.2  # the copy is made ready at the key wait
}

ended_with_work() {
    local sig=$1 owner=$2 status=$3
    e2e_wait_for "VEDO-EXIT=$status" 15
    e2e_wait_for "TTY-SAME" 5
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] ||
        e2e_fail "after SIG$sig the terminal was left in the alternate screen"
    local files
    files=$(find "$E2E_DIR" -maxdepth 1 -name 'RECOV*.RPT')
    [ "$(echo "$files" | grep -c .)" = 1 ] || e2e_fail "after SIG$sig the recovery files are: $files"
    grep -q "^$owner," "$files" || e2e_fail "after SIG$sig the recovery file lacks $owner"
    [ "$(wc -l <"$files")" -eq 218 ] || e2e_fail "after SIG$sig the recovery file is not whole"
    rm -f "$files"
    [ -z "$(find "$E2E_DIR" -maxdepth 1 -name '.*' ! -name . -newer "$E2E_WORK/tty.before")" ] ||
        e2e_fail "after SIG$sig a scratch or lock file was left"
}

e2e_start
e2e_reach_main_menu
e2e_keys Q
e2e_wait_for "Quit?"
e2e_keys y
e2e_wait_exit

# Ended from outside: the emergency path writes the work and the program ends with 128 + the
# signal. SIGINT here is the signal, not the key (which is only a key).
for sig in HUP INT QUIT TERM USR1 USR2 PIPE XCPU VTALRM PROF ALRM; do
    start_vedo
    type_owner "OWNER $sig" confirmed
    kill -s "$sig" "$(vedo_pid)"
    ended_with_work "$sig" "OWNER $sig" $((128 + $(kill -l "$sig")))
done

# A crash: the copy made ready at the last key wait, the terminal back, then the signal's own
# end (the shell shows 128 + the signal as well).
for sig in SEGV BUS FPE ILL ABRT; do
    start_vedo
    type_owner "CRASH $sig" confirmed
    kill -s "$sig" "$(vedo_pid)"
    ended_with_work "$sig" "CRASH $sig" $((128 + $(kill -l "$sig")))
done

# What is typed into the entry and not yet confirmed is kept as if Enter had been pressed.
start_vedo
type_owner "NOT CONFIRMED" typing
kill -TERM "$(vedo_pid)"
ended_with_work TERM "NOT CONFIRMED" 143

# SIGXFSZ alone is ignored: VEDO goes on.
start_vedo
kill -s XFSZ "$(vedo_pid)"
sleep 0.3
e2e_wait_for "M A I N   M E N U"

# The shell of E starts as from any shell: no signal ignored or blocked that VEDO ignores (a
# write past the file-size limit) or holds back. What the shell runs shows what it was given.
e2e_keys E
e2e_wait_for "<D> for DOS Shell"
e2e_keys D
e2e_wait_for 'inner$'
e2e_type "grep -E '^Sig(Ign|Blk)' /proc/self/status | tr '\t' ' '"
e2e_keys Enter
e2e_wait_for "SigBlk: "
e2e_screen | grep -qF "SigIgn: 0000000000000000" || e2e_fail "the shell's commands start with signals ignored"
e2e_screen | grep -qF "SigBlk: 0000000000000000" || e2e_fail "the shell's commands start with signals blocked"
e2e_keys "exit" Enter
e2e_wait_for "M A I N   M E N U"

# A save past the file-size limit: "Disk Full" in the program's words, VEDO goes on; the old
# file, the folder and the locks as they were. (Run under `ulimit -f 1`: 1024 bytes, less than
# any report.)
e2e_keys Q
e2e_wait_for "Quit?"
e2e_keys y
e2e_wait_for "VEDO-EXIT=0"
cp "$E2E_DIR/DEFAULT.RPT" "$E2E_DIR/OLD.RPT"
cp "$E2E_DIR/OLD.RPT" "$E2E_WORK/old.before"
ls -a "$E2E_DIR" >"$E2E_WORK/folder.before"
e2e_keys C-l
e2e_type "clear; stty -g >../tty.before; (ulimit -f 1; exec '$E2E_VEDO'); echo VEDO-EXIT=\$?; stty -g >../tty.after; cmp -s ../tty.before ../tty.after && echo TTY-SAME"
e2e_keys Enter
e2e_reach_main_menu
type_owner "TOO BIG" confirmed
e2e_keys S
e2e_wait_for "Save Filename:"
e2e_type "old"
e2e_keys Enter
case $(e2e_wait_any 10 "Overwrite" "Error #") in
    1) e2e_keys y ;;
    2) ;;
    *) e2e_fail "the save asked nothing and said nothing" ;;
esac
e2e_wait_for "Error # 61"
# The box stays under the selector that comes after it (offering Z).
e2e_keys Space
e2e_wait_for "Enter Report Section"
[ -n "$(vedo_pid)" ] || e2e_fail "VEDO ended at a write past the file-size limit"
cmp -s "$E2E_DIR/OLD.RPT" "$E2E_WORK/old.before" || e2e_fail "the old report was changed"
ls -a "$E2E_DIR" | diff - "$E2E_WORK/folder.before" >&2 || e2e_fail "the folder was changed"
# The same under a new name: no file, no scratch file, no lock.
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
e2e_keys S
e2e_wait_for "Save Filename:"
e2e_type "brandnew"
e2e_keys Enter
e2e_wait_for "Error # 61"
e2e_keys Space
e2e_wait_for "Enter Report Section"
ls -a "$E2E_DIR" | diff - "$E2E_WORK/folder.before" >&2 || e2e_fail "a new name's save left something"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
e2e_keys Q
e2e_wait_for "Quit?"
e2e_keys y
e2e_wait_for "VEDO-EXIT=0"
e2e_wait_for "TTY-SAME"
e2e_pass
