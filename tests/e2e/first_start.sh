# Installed like any program: the binary in bin/ of an installation with its data in share/vedo
# beside it, started in an empty folder. The start says that setup.dat and DEFAULT.RPT are
# missing and offers to make them from the installed defaults; Y makes each and the start goes on
# to the main menu; any other key makes nothing and starts as without the file.
# Usage: bash first_start.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

# A relocated installation: bin/vedo and share/vedo/ under a folder of our own.
install_root=$E2E_WORK/opt/vedo
mkdir -p "$install_root/bin" "$install_root/share/vedo"
cp "$E2E_VEDO" "$install_root/bin/vedo"
cp "$E2E_DIR"/opening.scr "$E2E_DIR"/menu1.scr "$E2E_DIR"/menu2.scr "$E2E_DIR"/HELP.SCR \
    "$E2E_DIR"/vedo.def "$E2E_DIR"/setup.dat "$E2E_DIR"/DEFAULT.RPT "$install_root/share/vedo/"
E2E_VEDO=$install_root/bin/vedo
shipped=$install_root/share/vedo

# An empty folder, as ~/reports would be.
E2E_DIR=$E2E_WORK/reports
mkdir -p "$E2E_DIR"
e2e_start
e2e_wait_for "setup.dat Not Found"
e2e_wait_for "Make It From The Installed Default?  (Y/N)"
e2e_expect_at_soon 12 21 "Make It From The Installed Default?  (Y/N)"
[ ! -e "$E2E_DIR/setup.dat" ] || e2e_fail "setup.dat made before the answer"
e2e_keys y
e2e_wait_for "DEFAULT.RPT Not Found"
cmp -s "$E2E_DIR/setup.dat" "$shipped/setup.dat" || e2e_fail "setup.dat is not the shipped one"
[ ! -e "$E2E_DIR/DEFAULT.RPT" ] || e2e_fail "DEFAULT.RPT made before the answer"
e2e_keys Y
e2e_wait_for "M A I N   M E N U"
cmp -s "$E2E_DIR/DEFAULT.RPT" "$shipped/DEFAULT.RPT" || e2e_fail "DEFAULT.RPT is not the shipped one"
if e2e_screen | grep -qF "File Not Found"; then e2e_fail "the start still said File Not Found"; fi
# The screens came from the installation: the folder holds only the two files made.
[ "$(ls "$E2E_DIR" | sort | tr '\n' ' ')" = "DEFAULT.RPT setup.dat " ] ||
    e2e_fail "the folder holds $(ls "$E2E_DIR")"
# The help page's screen image comes from there too.
e2e_keys F1
e2e_wait_gone "M A I N   M E N U"
e2e_keys Escape
e2e_wait_for "M A I N   M E N U"
e2e_quit_vedo

# Another empty folder, and no to the offer: nothing is made, and the start is today's.
E2E_DIR=$E2E_WORK/other
mkdir -p "$E2E_DIR"
e2e_type "cd '$E2E_DIR' && '$E2E_VEDO'; echo VEDO-EXIT=\$?"
e2e_keys Enter
e2e_wait_for "setup.dat Not Found"
e2e_keys n
e2e_wait_for "File Not Found"
e2e_keys Space
e2e_reach_main_menu
[ -z "$(ls -A "$E2E_DIR")" ] || e2e_fail "a no made $(ls -A "$E2E_DIR")"
e2e_keys Q
e2e_wait_for "Quit?"
e2e_keys y
e2e_wait_for "VEDO-EXIT=0" 10
e2e_pass
