#!/bin/bash
# Screens I to R on the real binary: fill each one in, save the report, leave VEDO, start it again,
# load the report and find every value on its screen again.
source "$(dirname "$0")/lib.sh"
e2e_init "$@"

# Whatever start-up ends with (the menu, or a message about a missing file), F10 brings the menu.
to_main_menu() {
    e2e_wait_any 15 "M A I N   M E N U" "Not Found" "Error" "No Disk" >/dev/null
    sleep 0.3
    e2e_keys F10
    e2e_wait_for "M A I N   M E N U"
}

enters() { local i; for ((i = 0; i < $1; i++)); do e2e_keys Enter; done; }

e2e_start
to_main_menu

# ---- Fill in I to R -------------------------------------------------------------------------
e2e_keys C
e2e_wait_for "Enter Report Section"
e2e_keys I
e2e_wait_for "I:  IMPROVEMENTS"
e2e_expect_style 6 9 15 4
e2e_keys FRAME
e2e_wait_for "FRAME"
e2e_keys Right 'x' BSpace BSpace   # Backspace on nothing typed only sounds
e2e_keys End

e2e_take_offer J "J:  ROOM LIST"
e2e_expect_at 2 1 "Room  Foyer Liv"
e2e_keys 1 Left 850 End
e2e_wait_for "Finished area contains"
e2e_expect_at 8 65 " 850"
e2e_keys 7 Enter 3 Enter 2 Enter Enter

e2e_take_offer K "K:  INTERIOR FINISH"
e2e_keys CARPET Enter
enters 8

e2e_take_offer L "L:  HEATING"
e2e_expect_at 7 1 "    COOLING"
e2e_keys FA Enter
enters 7

e2e_take_offer M "M:  KITCHEN EQUIPMENT"
e2e_keys 1 2
enters 7

e2e_take_offer N "N:  ATTIC"
e2e_keys 1
enters 6

e2e_take_offer O "O:  CARPORT DATA"
e2e_keys 2
enters 11
e2e_wait_for "No. Cars"
e2e_keys 2 Enter
e2e_wait_for "Condition"
e2e_keys GOOD Enter

e2e_take_offer P "P:  PROPERTY RATING"
e2e_keys 1
enters 9
e2e_wait_for "REMAINING ECONOMIC LIFE"
e2e_keys 40 Enter
e2e_wait_for "REMAINING PHYSICAL LIFE"
e2e_keys 50 Enter

e2e_take_offer Q "Q: COMMENTS"
e2e_keys POOL Enter
enters 10

e2e_take_offer R "R:  MEASUREMENTS AND COST APPROACH COMMENTS"
e2e_keys "1800 SF" Enter
enters 13
e2e_wait_for "Does Property Conform"
e2e_keys N Enter
e2e_wait_for "Explain"
e2e_keys SMALL Enter Enter
e2e_wait_for "[S]    Enter Report Section"

# ---- Save and leave --------------------------------------------------------------------------
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
e2e_keys S
e2e_wait_for "Save Filename"
e2e_keys E2EIR Enter
e2e_wait_file "$E2E_DIR/E2EIR.RPT"
e2e_wait_gone "Save Filename"
e2e_wait_gone "Saving "
e2e_wait_for "M A I N   M E N U"
e2e_keys Q
e2e_wait_for "Ready to Quit"
e2e_keys y
e2e_wait_exit

# ---- A new run: load and look ----------------------------------------------------------------
# One argument: tmux takes a ";" that ends an argument as the end of its own command.
e2e_keys "clear; '$E2E_VEDO'; echo VEDO-EXIT=\$?; stty -g >../tty.after; cmp -s ../tty.before ../tty.after && echo TTY-SAME" Enter
to_main_menu
e2e_keys L
e2e_wait_for "Load Filename"
e2e_keys E2EIR Enter
e2e_wait_gone "Load Filename"
e2e_wait_for "M A I N   M E N U"
e2e_keys C
e2e_wait_for "Enter Report Section"
e2e_keys I
e2e_wait_for "I:  IMPROVEMENTS"
e2e_expect_at 6 9 "FRAME  "
e2e_keys F9

e2e_take_offer J "J:  ROOM LIST"
e2e_expect_at 3 8 "1"
e2e_expect_at 3 74 "850"
e2e_keys End
e2e_wait_for "Finished area contains"
e2e_expect_at 8 1 "Finished area contains  7   Rooms,  3   Bedrooms, 2   Baths and  850   SqFt."
e2e_keys Enter Enter Enter Enter

e2e_take_offer K "K:  INTERIOR FINISH"
e2e_expect_at 3 1 "FLOORS       |CARPET_____"
e2e_keys Escape

e2e_take_offer L "L:  HEATING"
e2e_expect_at 3 1 "TYPE     |FA____"
e2e_keys Escape

e2e_take_offer M "M:  KITCHEN EQUIPMENT"
e2e_expect_at 2 2 " 1 |REFRIGERATOR"
e2e_expect_at 3 2 " 2 |RANGE/OVEN"
e2e_expect_at 4 2 " 0 |DISPOSAL"
e2e_keys Escape

e2e_take_offer N "N:  ATTIC"
e2e_expect_at 2 2 " 1 |NONE"
e2e_keys Escape

e2e_take_offer O "O:  CARPORT DATA"
e2e_expect_at 2 2 " 2 |GARAGE"
enters 12
e2e_wait_for "No. Cars"
e2e_expect_at 15 1 "No. Cars         2 ?"
e2e_keys Enter
e2e_wait_for "Condition"
e2e_expect_at 16 30 "GOOD"
e2e_keys Enter

e2e_take_offer P "P:  PROPERTY RATING"
e2e_expect_at 2 2 " 1  CONSTRUCTION QUALITY"
enters 10
e2e_wait_for "REMAINING ECONOMIC LIFE"
e2e_expect_at 16 30 " 40 "
e2e_keys Enter
e2e_wait_for "REMAINING PHYSICAL LIFE"
e2e_expect_at 18 30 " 50 "
e2e_keys Enter

e2e_take_offer Q "Q: COMMENTS"
e2e_expect_at 3 1 "POOL____"
e2e_keys Escape

e2e_take_offer R "R:  MEASUREMENTS AND COST APPROACH COMMENTS"
e2e_expect_at 2 1 "1800 SF_____"
enters 14
e2e_wait_for "Does Property Conform"
e2e_expect_at 18 49 "N"
e2e_keys Enter
e2e_wait_for "Explain"
e2e_expect_at 20 1 "? SMALL___"
e2e_keys Enter Enter
e2e_wait_for "[S]    Enter Report Section"

e2e_keys F10
e2e_wait_for "M A I N   M E N U"
e2e_keys Q
e2e_wait_for "Ready To Quit"
e2e_keys y
e2e_wait_exit
e2e_pass
