# Screen T's search box on the real binary, over a store that `vedo comps index` made from a few
# past reports: F7 at the key wait asks for the column, the words and a price range list the
# matching sales, Enter copies one into its column; F7 inside a comparable's cell goes straight to
# that column and the line left half typed is not stored; the grid on screen and the saved file
# hold the copies; a later F7 left with Esc changes nothing. At 80 x 25 and again at 132 x 43.
# Usage: bash comps_box.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

PRISTINE=$E2E_WORK/pristine
mv "$E2E_DIR" "$PRISTINE"

# A past report as JSON, made a report file in past/.
past_report() {
    printf '{"version": 2, "sales": {%s}}\n' "$2" >"$E2E_WORK/$1.json"
    "$E2E_VEDO" import "$E2E_WORK/$1.json" -o "past/$1.RPT" >/dev/null ||
        e2e_fail "vedo import would not make past/$1.RPT"
}

# The screen's rows FROM to TO.
rows() { e2e_screen | sed -n "$1,$2p"; }

# The saved report's JSON holds KEY with VALUE (a JSON value as export writes it).
expect_saved() {
    grep -qF "\"$1\": $2" "$E2E_WORK/saved.json" ||
        e2e_fail "the saved report's $1 is not $2: $(grep -F "\"$1\"" "$E2E_WORK/saved.json")"
}

# From T back to the main menu, and S with the name COPIED typed and entered.
save_from_t() {
    e2e_keys Escape
    e2e_wait_for "Enter Report Section"
    e2e_keys F10
    e2e_wait_for "M A I N   M E N U"
    e2e_keys S
    e2e_wait_for "Save Filename:"
    e2e_type COPIED
    e2e_keys Enter
}

run_at() {
    local cols=$1 lines=$2
    e2e_log "at $cols x $lines"
    [ -z "${E2E_SOCKET:-}" ] || e2e_tmux kill-server 2>/dev/null
    rm -rf "$E2E_DIR"
    cp -R "$PRISTINE" "$E2E_DIR"
    cd "$E2E_DIR" || e2e_fail "no run folder"
    mkdir past
    past_report OAKS '"comparable[2].address": "40 OAK AVENUE", "comparable[2].city": "SPRINGFIELD",
        "comparable[2].proximity": "0.5 MI N", "comparable[2].price": 150000,
        "comparable[2].source": "MLS 1234", "comparable[2].date_of_sale": "05/26",
        "comparable[2].location": "SUBURBAN", "comparable[2].location_adjustment": -1000,
        "comparable[2].living_area": "1500", "comparable[2].living_area_adjustment": 2500,
        "comparable[2].design": "RANCH"'
    past_report ELMS '"comparable[1].address": "12 ELM STREET", "comparable[1].city": "SHELBYVILLE",
        "comparable[1].price": 98000, "comparable[1].source": "MLS 9", "comparable[1].date_of_sale": "02/26",
        "comparable[1].living_area": "1100", "comparable[3].address": "7 OAK COURT",
        "comparable[3].city": "SPRINGFIELD", "comparable[3].price": 210000,
        "comparable[3].source": "MLS 5678", "comparable[3].date_of_sale": "01/26",
        "comparable[3].living_area": "2100"'
    "$E2E_VEDO" comps index past >"$E2E_WORK/index.out" 2>&1 || e2e_fail "vedo comps index: $(cat "$E2E_WORK/index.out")"
    grep -qF "past: 2 new" "$E2E_WORK/index.out" || e2e_fail "the index took $(cat "$E2E_WORK/index.out")"

    e2e_start "$cols" "$lines"
    e2e_reach_main_menu
    e2e_keys C
    e2e_open_section T "T:  MARKET DATA"
    e2e_expect_at_soon 25 49 "7=Comps"

    # From the key wait: the column is asked; the words and a price range give two sales, the
    # latest sold first.
    e2e_keys F7
    e2e_wait_for "Find a sale for comparable 1, 2 or 3?"
    e2e_keys 1
    e2e_wait_for "Comparable #1: words, \$MIN-MAX for the price"
    e2e_type 'oak $100000-250000'
    e2e_keys Enter
    e2e_wait_for "Arrows move, Enter copies the sale"
    e2e_expect_at 6 5 "ADDRESS                PRICE    DATE     AREA   REPORT"
    e2e_expect_at 7 5 "40 OAK AVENUE          150000   05/26    1500   OAKS.RPT #2 "
    e2e_expect_at 8 5 "7 OAK COURT            210000   01/26    2100   ELMS.RPT #3 "
    e2e_expect_at 9 5 "                                                            "
    # The chosen line stands out: white on blue, the others blue on white.
    e2e_expect_style 7 5 7 1
    e2e_expect_style 8 5 1 7
    e2e_keys Down
    e2e_keys Enter
    e2e_wait_gone "Arrows move"
    e2e_wait_for "  Exit     Subject"
    e2e_expect_at_soon 3 22 "7 OAK COURT      "
    e2e_expect_at 4 22 "SPRINGFIELD      "
    e2e_expect_at 5 22 "                 "
    e2e_expect_at 6 22 "           210000"
    e2e_expect_at 7 22 "MLS 5678  "
    e2e_expect_at 11 22 "01/26           0"
    e2e_expect_at 19 22 "2100            0"
    e2e_expect_at 23 22 "           210000"

    # Inside comparable 2's address cell, a line half typed: F7 goes straight to column 2.
    e2e_keys 2
    e2e_wait_for "Comparable #2"
    e2e_type "HALF TYPED"
    e2e_keys F7
    e2e_wait_for "Comparable #2: words, \$MIN-MAX for the price"
    e2e_screen | grep -qF "Find a sale for comparable" && e2e_fail "F7 in comparable 2's cell asked for the column"
    e2e_screen | grep -qF "HALF TYPED" && e2e_fail "the line left half typed stays on the screen"
    e2e_type "avenue"
    e2e_keys Enter
    e2e_wait_for "Arrows move, Enter copies the sale"
    e2e_expect_at 7 5 "40 OAK AVENUE          150000   05/26    1500   OAKS.RPT #2 "
    e2e_expect_at 8 5 "                                                            "
    e2e_keys Enter
    e2e_wait_gone "Arrows move"
    e2e_wait_for "  Exit     Subject"
    e2e_expect_at_soon 3 41 "40 OAK AVENUE    "
    e2e_expect_at 4 41 "SPRINGFIELD      "
    e2e_expect_at 5 41 "                 "
    e2e_expect_at 6 41 "           150000"
    e2e_expect_at 12 41 "SUBURBAN        0"
    e2e_expect_at 14 41 "RANCH           0"
    e2e_expect_at 19 41 "1500            0"
    e2e_expect_at 23 41 "           150000"
    rows 3 24 >"$E2E_WORK/grid"

    # Saved, and the file holds the copies: never a proximity nor an adjustment of another subject.
    save_from_t
    e2e_wait_file "$E2E_DIR/COPIED.RPT"
    e2e_wait_for "M A I N   M E N U"
    "$E2E_VEDO" export COPIED.RPT -o "$E2E_WORK/saved.json" || e2e_fail "vedo export of COPIED.RPT"
    expect_saved "comparable[3].address" '""'
    expect_saved "comparable[1].address" '"7 OAK COURT"'
    expect_saved "comparable[1].price" 210000
    expect_saved "comparable[1].source" '"MLS 5678"'
    expect_saved "comparable[1].living_area" '"2100"'
    expect_saved "comparable[1].adjusted_price" 210000
    expect_saved "comparable[2].address" '"40 OAK AVENUE"'
    expect_saved "comparable[2].city" '"SPRINGFIELD"'
    expect_saved "comparable[2].proximity" '""'
    expect_saved "comparable[2].price" 150000
    expect_saved "comparable[2].date_of_sale" '"05/26"'
    expect_saved "comparable[2].location" '"SUBURBAN"'
    expect_saved "comparable[2].location_adjustment" 0
    expect_saved "comparable[2].living_area_adjustment" 0
    expect_saved "comparable[2].design" '"RANCH"'
    cp COPIED.RPT "$E2E_WORK/first.RPT"

    # Again on T: F7 and Esc, and F7 from a cell left with an empty line, change nothing.
    e2e_keys C
    e2e_open_section T "T:  MARKET DATA"
    e2e_expect_at_soon 3 41 "40 OAK AVENUE"
    e2e_keys F7
    e2e_wait_for "Find a sale for comparable 1, 2 or 3?"
    e2e_keys Escape
    e2e_wait_gone "Find a sale"
    e2e_expect_at_soon 3 41 "40 OAK AVENUE"
    [ "$(rows 3 24)" = "$(cat "$E2E_WORK/grid")" ] || e2e_fail "F7 and Esc changed the grid"
    e2e_keys 1
    e2e_wait_for "Comparable #1"
    e2e_type "NOT THIS"
    e2e_keys F7
    e2e_wait_for "Comparable #1: words"
    e2e_keys Enter
    e2e_wait_gone "Comparable #1: words"
    e2e_wait_for "  Exit     Subject"
    e2e_expect_at_soon 3 22 "7 OAK COURT"
    [ "$(rows 3 24)" = "$(cat "$E2E_WORK/grid")" ] || e2e_fail "F7 in a cell and Enter changed the grid"
    save_from_t
    e2e_wait_for "Overwrite"
    e2e_keys y
    e2e_wait_for "M A I N   M E N U"
    sleep 0.2
    cmp -s COPIED.RPT "$E2E_WORK/first.RPT" || e2e_fail "the second visit changed the saved report"

    e2e_keys Q
    e2e_wait_for "Quit?"
    e2e_keys y
    e2e_wait_exit
}

run_at 80 25
run_at 132 43
e2e_pass
