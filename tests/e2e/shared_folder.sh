# Two VEDOs on one report folder, each in a terminal of its own: the second sees the first's lock
# at load and save, goes on read-only or takes the report over, and a save says when someone
# else changed the file since it was loaded. The lock files never show in the listing and go
# with Quit. Then three: the lock of one that took the report over and was killed is written
# again by the one that still has it open, and a third is told.
# Usage: bash shared_folder.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

# Each VEDO has its session on the test's own tmux server.
first() { E2E_SESSION=one; }
second() { E2E_SESSION=two; }

save_as() {
    e2e_keys S
    e2e_wait_for "Save Filename:"
    e2e_type "$1"
    e2e_keys Enter
}

owner_of() { head -n 1 "$E2E_DIR/$1" | cut -d, -f1; }

# The first VEDO writes a report and keeps it open.
first
e2e_start
e2e_reach_main_menu
e2e_keys C
e2e_open_section A "LENDER INFORMATION"
e2e_entries "ROBIN WREN"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
save_as shared
e2e_wait_file "$E2E_DIR/SHARED.RPT"
e2e_wait_gone "Save Filename:"
e2e_wait_gone "Saving "
e2e_wait_for "M A I N   M E N U"
[ -f "$E2E_DIR/.SHARED.RPT.lock" ] || e2e_fail "no lock beside the report"

# The second VEDO, same folder: the listing shows the report and no lock.
second
e2e_start
e2e_reach_main_menu
e2e_keys L
e2e_wait_for "Load Filename:"
e2e_keys "?"
e2e_wait_for "SHARED.RPT"
e2e_screen | grep -qi "lock" && e2e_fail "a lock file is listed"
e2e_type "shared"
e2e_keys Enter
e2e_wait_for "SHARED.RPT is open in another VEDO: $(id -un), "
e2e_wait_for "Y takes it over, any other key opens it read-only."
e2e_keys n
e2e_wait_gone "is open in another VEDO"
e2e_wait_for "M A I N   M E N U"
e2e_keys C
e2e_open_section A "LENDER INFORMATION"
e2e_expect_at_soon 4 7 "ROBIN WREN"
e2e_entries "READ ONLY"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"

# Read-only: a save of that name is refused with the same words, another name works.
save_as ""
e2e_wait_for "SHARED.RPT is open in another VEDO: "
e2e_wait_for "Y saves over it all the same, any other key leaves it."
e2e_keys n
e2e_wait_gone "is open in another VEDO"
[ "$(owner_of SHARED.RPT)" = "ROBIN WREN" ] || e2e_fail "the refused save wrote the file"
save_as copy
e2e_wait_gone "Save Filename:"
e2e_wait_file "$E2E_DIR/COPY.RPT"
[ "$(owner_of COPY.RPT)" = "READ ONLY" ] || e2e_fail "the save under another name did not work"

# The second takes the report over after a yes ...
e2e_keys L
e2e_wait_for "Load Filename:"
e2e_type "shared"
e2e_keys Enter
e2e_wait_for "SHARED.RPT is open in another VEDO: "
e2e_keys y
e2e_wait_gone "is open in another VEDO"
e2e_wait_for "M A I N   M E N U"
e2e_keys C
e2e_open_section A "LENDER INFORMATION"
e2e_entries "TAKEN OVER"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
save_as ""
e2e_wait_for "SHARED.RPT Exists.  Overwrite It?"
e2e_keys y
e2e_wait_gone "Overwrite It?"
for _ in $(seq 50); do [ "$(owner_of SHARED.RPT)" = "TAKEN OVER" ] && break; sleep 0.1; done
[ "$(owner_of SHARED.RPT)" = "TAKEN OVER" ] || e2e_fail "the second VEDO's save did not write"

# ... and the first, saving again, is told both: the report is open elsewhere, and it was
# changed since it loaded it. Saying yes to both writes it.
first
e2e_keys C
e2e_open_section A "LENDER INFORMATION"
e2e_entries "ROBIN WREN II"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
save_as ""
e2e_wait_for "SHARED.RPT is open in another VEDO: "
e2e_keys n
e2e_wait_gone "is open in another VEDO"
[ "$(owner_of SHARED.RPT)" = "TAKEN OVER" ] || e2e_fail "the refused save wrote the file"
save_as ""
e2e_wait_for "SHARED.RPT is open in another VEDO: "
e2e_keys y
e2e_wait_for "SHARED.RPT was changed by someone else since you loaded it. Overwrite it?"
e2e_keys n
e2e_wait_gone "was changed by someone else"
[ "$(owner_of SHARED.RPT)" = "TAKEN OVER" ] || e2e_fail "the save went on after a no"

# Quit: each takes only its own lock away.
e2e_quit_vedo
[ -f "$E2E_DIR/.SHARED.RPT.lock" ] || e2e_fail "the first VEDO's Quit removed the lock it had lost"
second
e2e_quit_vedo
[ ! -e "$E2E_DIR/.SHARED.RPT.lock" ] || e2e_fail "the lock stayed after Quit"
[ ! -e "$E2E_DIR/.COPY.RPT.lock" ] || e2e_fail "the lock of the other name stayed"

# Three VEDOs: A loads the report, B takes it over, A saves it all the same (the lock is A's
# again), and A is killed. B's next load takes over the lock A left without a question and
# writes its own name into it, so that a third VEDO is told that B has the report open.
lock_pid() { sed -n 's/^pid=//p' "$E2E_DIR/.SHARED.RPT.lock" 2>/dev/null; }
wait_lock_pid() {
    for _ in $(seq 100); do [ "$(lock_pid)" = "$1" ] && return 0; sleep 0.1; done
    e2e_fail "the lock names pid $(lock_pid), not $1 ($2)"
}
load() {
    e2e_keys L
    e2e_wait_for "Load Filename:"
    e2e_type "$1"
    e2e_keys Enter
}
E2E_SESSION=alpha
e2e_start
e2e_reach_main_menu
load shared
e2e_wait_file "$E2E_DIR/.SHARED.RPT.lock"
e2e_wait_for "M A I N   M E N U"
a_pid=$(lock_pid)
[ -n "$a_pid" ] || e2e_fail "A's lock names no process"
E2E_SESSION=beta
e2e_start
e2e_reach_main_menu
load shared
e2e_wait_for "SHARED.RPT is open in another VEDO: $(id -un), "
e2e_keys y
e2e_wait_gone "is open in another VEDO"
for _ in $(seq 100); do [ "$(lock_pid)" != "$a_pid" ] && break; sleep 0.1; done
b_pid=$(lock_pid)
[ -n "$b_pid" ] && [ "$b_pid" != "$a_pid" ] || e2e_fail "B did not take the lock over"
E2E_SESSION=alpha
save_as ""
e2e_wait_for "SHARED.RPT is open in another VEDO: "
e2e_keys y
e2e_wait_for "SHARED.RPT Exists.  Overwrite It?"
e2e_keys y
wait_lock_pid "$a_pid" "A's save takes it back"
kill -KILL "$a_pid"
e2e_wait_for "VEDO-EXIT=137"
[ "$(lock_pid)" = "$a_pid" ] || e2e_fail "the killed VEDO's lock went"
E2E_SESSION=beta
load shared
wait_lock_pid "$b_pid" "B's load writes the lock again"
e2e_wait_for "M A I N   M E N U"
e2e_screen | grep -qF "is open in another VEDO" && e2e_fail "B was asked about a VEDO that is gone"
E2E_SESSION=gamma
e2e_start
e2e_reach_main_menu
load shared
e2e_wait_for "SHARED.RPT is open in another VEDO: $(id -un), "
e2e_keys n
e2e_wait_gone "is open in another VEDO"
e2e_wait_for "M A I N   M E N U"
[ "$(lock_pid)" = "$b_pid" ] || e2e_fail "the third VEDO's read-only load took the lock"
e2e_quit_vedo
E2E_SESSION=beta
e2e_quit_vedo
[ ! -e "$E2E_DIR/.SHARED.RPT.lock" ] || e2e_fail "the lock stayed after B's Quit"
e2e_pass
