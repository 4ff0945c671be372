# The frame on a real terminal: the main menu at its cells and colours, help by F1 and by Alt+1,
# the section selector, F10, the command shell and back, a terminal too small and resized back,
# and Quit leaving the terminal as it was. Then the bright colours on an 8-colour terminal, a
# terminal that cannot place the cursor refused, and the ways of being ended from outside.
# Usage: bash frame.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

menu_is_shown() {
    e2e_wait_for "M A I N   M E N U"
    e2e_expect_at 8 31 "QUIT"
    e2e_expect_at 16 31 "EXIT TO DOS SHELL"
}

e2e_start
e2e_reach_main_menu

# The menu page at its cells and in its colours: the hot letter yellow on blue, the frame cyan.
menu_is_shown
e2e_expect_at 8 22 "║        QUIT"
e2e_expect_style 8 31 14 1
e2e_expect_style 8 32 15 1
e2e_expect_style 8 22 3 1
# The key line: numbers and labels apart, the labels in reverse video.
e2e_expect_at 25 1 "1=Help  2       3"
e2e_expect_at 25 65 "9=Next  10=Menu"
e2e_expect_style 25 1 7 0
e2e_expect_style 25 2 0 7

# F1 shows the help page; Esc puts the menu back.
e2e_keys F1
e2e_wait_for "V E D O   H E L P"
e2e_keys Escape
menu_is_shown
e2e_expect_style 8 31 14 1

# C opens the selector box over the menu with its offer blinking between the brackets.
e2e_keys C
e2e_wait_for "Enter Report Section"
e2e_expect_at 12 29 "["
e2e_expect_at 12 31 "]    Enter Report Section"
letter=$(e2e_row 12)
letter=${letter:29:1}
[[ $letter =~ ^[A-Z]$ ]] || e2e_fail "the selector offers \"$letter\""
if [ -s "$E2E_DIR/setup.dat" ] && [ -s "$E2E_DIR/DEFAULT.RPT" ]; then
    [ "$letter" = A ] || e2e_fail "the first offer is \"$letter\", not A"
fi
e2e_expect_style 12 30 5 7 blink
e2e_expect_at 11 27 "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀"
e2e_expect_style 11 27 4 7
e2e_expect_style 12 33 1 7
# The box's shadow: a blank shows no foreground, so only its background counts.
read -r _ shadow _ <<<"$(e2e_cell_style 12 58)"
[ "$shadow" = 0 ] || e2e_fail "the shadow at 12,58 has background \"$shadow\", not black"
# F10 goes back to the main menu.
e2e_keys F10
e2e_wait_gone "Enter Report Section"
menu_is_shown

# In a text field the cursor shows; Backspace works as DEL (tmux's BSpace) and as Ctrl-H, and Esc
# leaves the section at once for the selector.
[ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_flag}')" = 0 ] || e2e_fail "the menu shows the cursor"
e2e_keys C
e2e_wait_for "Enter Report Section"
e2e_keys A
e2e_wait_gone "Enter Report Section"
e2e_keys Qzw9
e2e_wait_for "Qzw9"
[ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{cursor_flag}')" = 1 ] || e2e_fail "the field shows no cursor"
e2e_keys BSpace
e2e_wait_gone "Qzw9"
e2e_wait_for "Qzw"
e2e_keys C-h
e2e_wait_gone "Qzw"
e2e_wait_for "Qz"
e2e_keys Escape
e2e_wait_for "Enter Report Section"
# Alt+0 for terminals that keep F10.
e2e_keys M-0
e2e_wait_gone "Enter Report Section"
menu_is_shown

# E then D: the shell, with the terminal in its normal mode; exit comes back to the menu.
e2e_keys E
e2e_wait_for "<D> for DOS Shell"
e2e_keys D
e2e_wait_for 'inner$'
e2e_type "echo shell-works"
e2e_keys Enter
e2e_wait_for "shell-works"
e2e_keys "exit" Enter
menu_is_shown
e2e_expect_at 25 1 "1=Help"
e2e_expect_style 8 31 14 1

# Alt+1 for terminals that keep F1.
e2e_keys M-1
e2e_wait_for "V E D O   H E L P"
e2e_keys Escape
menu_is_shown

# Too small: the message, and keys are not taken meanwhile; back to 80 x 25 redraws it all.
e2e_resize 60 20
e2e_wait_for "Please enlarge it."
e2e_wait_for "this one is 60 x 20."
e2e_keys C
sleep 0.3
e2e_resize 80 25
menu_is_shown
e2e_wait_gone "enlarge"
sleep 0.3  # time for a wrongly kept C to open the selector
e2e_screen | grep -qF "Enter Report Section" && e2e_fail "a key typed at the size message was taken"
e2e_expect_at 25 1 "1=Help"
e2e_expect_style 8 31 14 1

# Q y leaves: status 0, the outer shell's terminal settings as they were, no alternate screen.
e2e_keys Q
e2e_wait_for "Quit"
e2e_keys y
e2e_wait_exit
e2e_type "echo after-vedo"
e2e_keys Enter
e2e_wait_for "after-vedo"

# An 8-colour terminal shows the bright foregrounds as bold.
e2e_type "clear; TERM=xterm '$E2E_VEDO'; echo VEDO-EXIT=\$?"
e2e_keys Enter
e2e_reach_main_menu
menu_is_shown
got=$(e2e_cell_style 8 31)
[ "$got" = "3 4 b" ] || e2e_fail "on 8 colours the hot letter shows as \"$got\", not bold yellow on blue"
got=$(e2e_cell_style 8 22)
[ "$got" = "6 4 " ] || e2e_fail "on 8 colours the frame shows as \"$got\", not cyan on blue"
e2e_keys Q
e2e_wait_for "Quit"
e2e_keys y
e2e_wait_for "VEDO-EXIT=0"

# A terminal that cannot place the cursor is refused at once, with the reason, and left as it was.
e2e_type "clear; stty -g >../tty.before; TERM=dumb '$E2E_VEDO'; echo VEDO-EXIT=\$?; stty -g >../tty.after; cmp -s ../tty.before ../tty.after && echo TTY-SAME"
e2e_keys Enter
e2e_wait_for "VEDO-EXIT=1"
e2e_wait_for "TTY-SAME" 5
e2e_screen | grep -qF 'vedo: the terminal type "dumb" cannot place the cursor' ||
    e2e_fail "TERM=dumb was not refused with its reason"

# Ended from outside (SIGTERM, SIGHUP) or by a crash, VEDO still gives the terminal back.
for sig in TERM HUP SEGV; do
    e2e_type "clear; stty -g >../tty.before; '$E2E_VEDO'; echo VEDO-EXIT=\$?; stty -g >../tty.after; cmp -s ../tty.before ../tty.after && echo TTY-SAME"
    e2e_keys Enter
    e2e_reach_main_menu
    # An entry changed on screen A, so the report has changes that were not saved.
    e2e_keys C
    e2e_open_section A "LENDER INFORMATION"
    e2e_entries "OWNER $sig"
    e2e_keys F10
    e2e_wait_gone "LENDER INFORMATION"
    vedo_pid=$(pgrep -P "$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')")
    [ -n "$vedo_pid" ] || e2e_fail "cannot find the program's process"
    kill -s "$sig" "$vedo_pid"
    e2e_wait_for "VEDO-EXIT=$((128 + $(kill -l "$sig")))"
    e2e_wait_for "TTY-SAME" 5
    [ "$(e2e_tmux display -p -t "$E2E_SESSION" '#{alternate_on}')" = 0 ] ||
        e2e_fail "after SIG$sig the terminal was left in the alternate screen"
    # Ended from outside, the emergency hook kept the work (once); a crash wrote the copy made
    # ready at the last key wait.
    recovered=$(find "$E2E_DIR" -maxdepth 1 -name 'RECOV*.RPT' | wc -l)
    [ "$recovered" = 1 ] || e2e_fail "after SIG$sig $recovered recovery files, expected 1"
    rm -f "$E2E_DIR"/RECOV*.RPT
done

e2e_pass
