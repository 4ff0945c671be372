# File names and files on the real binary: a report made in a shell with an accented name is
# listed whole and loaded by typing its name; a name typed with an accent is saved in UTF-8; a
# FIFO under a report's name is refused at once; F1 replaces a link at HELP0.TMP instead of
# writing through it; a name with a directory is refused.
# Usage: bash file_names.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

# Made the way a user of the shell makes them.
sed '1s/^[^,]*,/Made in a shell,/' "$E2E_DIR/DEFAULT.RPT" >"$E2E_DIR/Café.rpt"
mkfifo "$E2E_DIR/FIFO.RPT"
echo "keep me" >"$E2E_WORK/victim"
ln -s "$E2E_WORK/victim" "$E2E_DIR/HELP0.TMP"

e2e_start
e2e_reach_main_menu

# The listing shows the shell's name whole, with its dot.
e2e_keys L
e2e_wait_for "Load Filename:"
e2e_type "?"
e2e_wait_for "Café.rpt"
e2e_keys Escape
e2e_wait_gone "Café.rpt"
e2e_wait_gone "Load Filename:"

# Typed with the accent (the terminal sends UTF-8), in small letters: found and loaded.
e2e_keys L
e2e_wait_for "Load Filename:"
e2e_type "café"
e2e_keys Enter
e2e_wait_gone "Load Filename:"
e2e_keys C
e2e_open_section A "LENDER"
e2e_wait_for "File:  CAFé.RPT"
e2e_wait_for "Made in a shell"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"

# Saved under a typed accented name: UTF-8 on the disk.
e2e_keys S
e2e_wait_for "Save Filename:"
e2e_type "crème"
e2e_keys Enter
e2e_wait_gone "Save Filename:"
# The menu stands behind the boxes, so wait for the file itself.
e2e_wait_file "$E2E_DIR/CRèME.RPT"

# A FIFO under a report's name: refused at once, the report in memory stays.
e2e_keys L
e2e_wait_for "Load Filename:"
e2e_type "fifo"
e2e_keys Enter
e2e_wait_for "Error # 64 In Line  317"
e2e_keys Space
e2e_open_section A "LENDER"
e2e_wait_for "File:  CRèME.RPT"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"

# A name with a directory in it: refused as the kill refuses it.
e2e_keys S
e2e_wait_for "Save Filename:"
e2e_type "../evil"
e2e_keys Enter
e2e_wait_for "Error # 64 In Line  305"
e2e_keys Space
e2e_wait_for "Enter Report Section"
e2e_keys Enter
e2e_wait_for "M A I N   M E N U"
[ ! -e "$E2E_WORK/EVIL.RPT" ] || e2e_fail "a report was written one directory up"

# F1 and back: the link at HELP0.TMP is replaced by the program's own file, which is gone again
# once read back; the link's target is untouched.
e2e_keys F1
e2e_wait_for "H E L P"
e2e_keys Escape
e2e_wait_gone "H E L P"
e2e_wait_for "M A I N   M E N U"
[ "$(cat "$E2E_WORK/victim")" = "keep me" ] || e2e_fail "F1 wrote through the link"
[ ! -e "$E2E_DIR/HELP0.TMP" ] && [ ! -L "$E2E_DIR/HELP0.TMP" ] || e2e_fail "HELP0.TMP is left behind"

e2e_quit_vedo
e2e_pass
