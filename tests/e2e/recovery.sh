# No lost work when VEDO is ended from outside: SIGTERM and SIGHUP with unsaved changes write a
# recovery file (never over an existing one), also while a print command holds the program up,
# restore the terminal, and the next start-up says where the work is; L there loads it.
# Usage: bash recovery.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

vedo_pid() {
    local shell_pid
    shell_pid=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')
    pgrep -P "$shell_pid" -x vedo | head -n 1
}

start_again() {
    e2e_type "'$E2E_VEDO'; echo VEDO-EXIT=\$?"
    e2e_keys Enter
}

# Section A: the owner's name typed, the section left with F10: nothing saved since.
e2e_start
e2e_wait_for "M A I N   M E N U"
e2e_keys C
e2e_wait_for "Enter Report Section"
e2e_keys A
e2e_wait_for "LENDER INFORMATION"
e2e_type "ROBIN WREN"
e2e_keys Enter
e2e_keys F10
e2e_wait_for "M A I N   M E N U"

# The terminal window closes on it: SIGTERM first.
pid=$(vedo_pid)
[ -n "$pid" ] || e2e_fail "no VEDO process"
kill -TERM "$pid"
e2e_wait_for "VEDO-EXIT=143"
e2e_wait_for "TTY-SAME"
[ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] || e2e_fail "alternate screen left on"
[ -f "$E2E_DIR/RECOV001.RPT" ] || e2e_fail "no recovery file after SIGTERM"
grep -q "^ROBIN WREN," "$E2E_DIR/RECOV001.RPT" || e2e_fail "the recovery file lacks the owner"
[ "$(wc -l <"$E2E_DIR/RECOV001.RPT")" -eq 218 ] || e2e_fail "the recovery file is not a whole report"
cp "$E2E_DIR/RECOV001.RPT" "$E2E_WORK/first.RPT"

# The next start-up tells about it, and L there loads it at once.
e2e_keys C-l
start_again
e2e_wait_for "Unsaved work was kept in RECOV001.RPT in "
e2e_wait_for "Press <L> to load RECOV001.RPT now, any other key to go on."
e2e_keys L
e2e_wait_gone "Unsaved work was kept"
e2e_wait_for "M A I N   M E N U"
e2e_keys C
e2e_wait_for "Enter Report Section"
e2e_keys A
e2e_wait_for "LENDER INFORMATION"
e2e_expect_at 4 7 "ROBIN WREN"

# A change, then the connection goes away (SIGHUP): a second file, the first one untouched.
e2e_type "ROBIN WREN JR"
e2e_keys Enter
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
kill -HUP "$(vedo_pid)"
e2e_wait_for "VEDO-EXIT=129"
[ -f "$E2E_DIR/RECOV002.RPT" ] || e2e_fail "no second recovery file after SIGHUP"
grep -q "^ROBIN WREN JR," "$E2E_DIR/RECOV002.RPT" || e2e_fail "the second file lacks the change"
cmp -s "$E2E_DIR/RECOV001.RPT" "$E2E_WORK/first.RPT" || e2e_fail "the first recovery file was replaced"

# A report just saved leaves nothing to keep.
e2e_keys C-l
start_again
e2e_wait_for "Unsaved work was kept in RECOV001.RPT and 1 more"
e2e_keys Space
e2e_wait_gone "Unsaved work was kept"
e2e_wait_for "M A I N   M E N U"
e2e_keys S
e2e_wait_for "Save Filename:"
e2e_type "wren"
e2e_keys Enter
# The menu's title stays on the screen under the save's box: wait for the box to go.
e2e_wait_file "$E2E_DIR/WREN.RPT"
e2e_wait_gone "Save Filename:"
e2e_wait_gone "Saving "
e2e_wait_for "M A I N   M E N U"
kill -TERM "$(vedo_pid)"
e2e_wait_for "VEDO-EXIT=143"
[ ! -f "$E2E_DIR/RECOV003.RPT" ] || e2e_fail "a saved report was written to a recovery file"

# A hangup while a print command keeps the program waiting ("Printing Side One." for as long as
# the command runs): the work is written all the same.
e2e_keys C-l
e2e_type "VEDO_PRINTER='|sleep 100' '$E2E_VEDO'; echo VEDO-EXIT=\$?"
e2e_keys Enter
e2e_wait_for "Unsaved work was kept in RECOV001.RPT and 1 more"
e2e_keys Space
e2e_wait_for "M A I N   M E N U"
e2e_make_printable_report "ROBIN PRINTS"
e2e_keys P
e2e_wait_for "P R I N T   M E N U"
e2e_keys 1
e2e_wait_for "Ready Side One."
e2e_keys p
e2e_wait_for "Printing Side One."
pid=$(vedo_pid)
printer=$(pgrep -P "$pid" | head -n 1)
sleep 0.5
kill -HUP "$pid"
e2e_wait_for "VEDO-EXIT=129" 15
[ -n "$printer" ] && kill "$printer" 2>/dev/null
[ -f "$E2E_DIR/RECOV003.RPT" ] || e2e_fail "no recovery file after SIGHUP while printing"
grep -q "^ROBIN PRINTS," "$E2E_DIR/RECOV003.RPT" || e2e_fail "the recovery file lacks the change"
[ "$(wc -l <"$E2E_DIR/RECOV003.RPT")" -eq 218 ] || e2e_fail "the recovery file is not a whole report"
e2e_pass
