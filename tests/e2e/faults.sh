# Faults on the real binary: a terminal made too small while a screen is open, a working
# directory the program may not write, a data directory that is missing, a full disk, and a
# printer destination that fills up part way through a side. Each gives the program's own
# message, loses nothing, and the program carries on.
# Usage: bash faults.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

MOUNTS=()
cleanup_mounts() {
    local m
    for m in "${MOUNTS[@]}"; do umount "$m" 2>/dev/null; done
    e2e_teardown
}
trap cleanup_mounts EXIT

# A small file system of its own (a tmpfs), or nothing where this machine does not allow it.
small_fs() {
    local dir=$1 size=$2
    mkdir -p "$dir"
    if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o "size=$size" tmpfs "$dir" 2>/dev/null; then
        MOUNTS+=("$dir")
        return 0
    fi
    return 1
}

# Fills a file system up to its last byte.
fill_up() { dd if=/dev/zero of="$1/filler" bs=4k 2>/dev/null; sync; }

run_vedo() {  # run_vedo [ENV=VALUE...]: starts VEDO in the scratch run directory
    e2e_type "cd '$E2E_DIR' && env $* '$E2E_VEDO'; echo VEDO-EXIT=\$?"
    e2e_keys Enter
}

quit_vedo() {
    e2e_quit_vedo
    e2e_keys C-l
}

open_section_a() {
    e2e_keys F10
    e2e_wait_for "M A I N   M E N U"
    e2e_keys C
    e2e_wait_for "Enter Report Section"
    e2e_keys A
    e2e_wait_for "LENDER INFORMATION"
}

save_as() {
    e2e_keys F10
    e2e_wait_for "M A I N   M E N U"
    e2e_keys S
    e2e_wait_for "Save Filename:"
    e2e_type "$1"
    e2e_keys Enter
}

e2e_start
e2e_wait_for "M A I N   M E N U"

# --- The terminal made too small while section A is open, and back.
open_section_a
e2e_type "HALF TYPED"
e2e_resize 60 20
e2e_wait_for "VEDO needs a terminal of at least 80 x 25"
e2e_resize 80 25
e2e_wait_for "LENDER INFORMATION"
e2e_expect_at 4 7 "HALF TYPED"
e2e_type " OWNER"
e2e_keys Enter
e2e_keys Escape
e2e_wait_for "Enter Report Section"
open_section_a
e2e_expect_at 4 7 "HALF TYPED OWNER"

# --- A data directory that does not exist: the save reports it, the report stays in memory.
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
e2e_keys D
e2e_wait_for "Enter Appraiser's Name"
e2e_keys Enter
e2e_wait_for "Enter Default Data Path"
e2e_type "$E2E_WORK/no/such/place"
e2e_keys Enter
e2e_wait_for "Enter (S) to save this data."
e2e_keys Enter
e2e_wait_for "M A I N   M E N U"
save_as "gone"
e2e_wait_for "Error #"
e2e_keys Space
e2e_wait_for "Enter Report Section"
e2e_expect_at 12 30 "Z"
open_section_a
e2e_expect_at 4 7 "HALF TYPED OWNER"
quit_vedo

# --- A full disk: the data directory is a small file system with no room left. The report
# that was there stays byte for byte.
if small_fs "$E2E_WORK/small" 64k; then
    printf 'APPRAISER\r\n%s\\\r\n' "$(echo "$E2E_WORK/small" | tr a-z A-Z)" >"$E2E_DIR/setup.dat"
    cp "$E2E_DIR/DEFAULT.RPT" "$E2E_WORK/small/DEFAULT.RPT"
    run_vedo
    e2e_wait_for "M A I N   M E N U"
    save_as "kept"
    e2e_wait_file "$E2E_WORK/small/KEPT.RPT"
    e2e_wait_gone "Save Filename:"
    e2e_wait_for "M A I N   M E N U"
    cp "$E2E_WORK/small/KEPT.RPT" "$E2E_WORK/kept.before"
    fill_up "$E2E_WORK/small"
    open_section_a
    e2e_type "NEW OWNER"
    e2e_keys Enter
    save_as "kept"
    e2e_wait_for "Overwrite It?"
    e2e_keys y
    e2e_wait_for "Error # 61"
    e2e_keys Space
    e2e_wait_for "Enter Report Section"
    cmp -s "$E2E_WORK/small/KEPT.RPT" "$E2E_WORK/kept.before" || e2e_fail "the full disk damaged KEPT.RPT"
    ls -a "$E2E_WORK/small" | grep -q '\.tmp$' && e2e_fail "a half-written file was left behind"
    open_section_a
    e2e_expect_at 4 7 "NEW OWNER"
    quit_vedo
    rm -f "$E2E_WORK/small/filler"
    cp "$E2E_RUN_DIR/setup.dat" "$E2E_DIR/setup.dat"
else
    e2e_log "skipped the full-disk part: no small file system can be mounted here"
fi

# --- A printer destination that fills up part way through side one: "Out Of Paper", a key
# goes on with the next line, F8 stops the run, and the print menu is back.
if small_fs "$E2E_WORK/paper" 8k; then
    run_vedo VEDO_PRINTER="$E2E_WORK/paper/form.prn"
    e2e_wait_for "M A I N   M E N U"
    # A report to print: section A gives it its property-rights code.
    e2e_make_printable_report
    # One page of the small file system taken, the other nearly filled by what was printed
    # before: side one runs out of room after its first lines.
    dd if=/dev/zero of="$E2E_WORK/paper/filler" bs=4k count=1 2>/dev/null
    head -c 3900 /dev/zero | tr '\0' ' ' >"$E2E_WORK/paper/form.prn"
    e2e_keys P
    e2e_wait_for "P R I N T   M E N U"
    e2e_keys 1
    e2e_wait_for "Ready Side One."
    e2e_keys p
    e2e_wait_for "Error # 27"
    e2e_keys Space
    e2e_wait_for "Out Of Paper"
    e2e_keys Space
    e2e_wait_for "Error # 27"
    e2e_keys F8
    e2e_wait_for "P R I N T   M E N U"
    [ "$(stat -c %s "$E2E_WORK/paper/form.prn")" -gt 3900 ] || e2e_fail "nothing reached the printer before it filled"
    # Room again: the next run prints the whole side.
    rm -f "$E2E_WORK/paper/filler" "$E2E_WORK/paper/form.prn"
    e2e_keys 1
    e2e_wait_for "Ready Side One."
    e2e_keys p
    e2e_wait_for "P R I N T   M E N U"
    [ "$(grep -c $'\r' "$E2E_WORK/paper/form.prn")" -ge 85 ] || e2e_fail "side one did not print whole after the fault"
    e2e_keys M
    quit_vedo
else
    e2e_log "skipped the printer part: no small file system can be mounted here"
fi

# --- A working directory that may not be written: the help page cannot keep the screen and
# the save cannot write; both say so and the program goes on.
chmod 0555 "$E2E_DIR"
prefix=""
if [ "$(id -u)" -eq 0 ]; then
    chmod 0755 "$E2E_WORK"
    prefix="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
e2e_type "cd '$E2E_DIR' && $prefix '$E2E_VEDO'; echo VEDO-EXIT=\$?"
e2e_keys Enter
e2e_wait_for "M A I N   M E N U"
e2e_keys F1
e2e_wait_for "Error # 70"
e2e_keys Space
e2e_wait_for "Enter Report Section"
e2e_keys Enter
e2e_wait_for "M A I N   M E N U"
save_as "nowhere"
e2e_wait_for "Error # 70"
e2e_keys Space
e2e_wait_for "Enter Report Section"
[ ! -e "$E2E_DIR/NOWHERE.RPT" ] || e2e_fail "a file appeared in the read-only directory"
quit_vedo
chmod 0755 "$E2E_DIR"
e2e_pass
