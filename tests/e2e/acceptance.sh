# A whole appraisal on the real binary, as an appraiser makes it: in a fresh working directory
# every section from A to Y is filled in for a two-storey colonial and three comparable sales,
# the report is saved under a name of its own and VEDO is left; VEDO is started again, the report
# loaded, several screens looked at, and both sides of the form printed. The saved report file and
# the printed text stream are then compared byte for byte with the golden files made from the
# same values.
#
# Usage: bash acceptance.sh <vedo binary> <run directory>
#
# Regenerating the golden files (after a deliberate change to the file format or the form):
#   VEDO_UPDATE_GOLDEN=1 bash tests/e2e/acceptance.sh <vedo binary> <run directory>
# runs the same session and writes tests/e2e/golden/acceptance.RPT and acceptance.prn instead of
# comparing with them. Look at the difference (git diff) before committing them.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

GOLDEN_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/golden
# Where the printer's text stream goes: a plain path, to which every print run is appended.
PRINTED=$E2E_WORK/printer.prn

# ---- Helpers -----------------------------------------------------------------------------------

# The outer shell in an 80 x 25 tmux session, with the printer destination in its environment,
# so that both runs of VEDO started from it print into the scratch directory.
start_outer_shell() {
    e2e_tmux -u -f "$E2E_WORK/tmux.conf" new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
        env -i HOME="$E2E_WORK" PATH="$PATH" TERM=tmux-256color LANG=C.UTF-8 SHELL=/bin/sh \
        ENV="$E2E_WORK/shrc" VEDO_PRINTER="$PRINTED" PS1='outer$ ' bash --norc --noprofile -i ||
        e2e_fail "tmux would not start"
    e2e_wait_for 'outer$'
}

# Starts VEDO in the working directory from a cleared outer screen, so that the status it leaves
# behind (and whether the terminal came back as it was) belongs to this run only.
run_vedo() {
    e2e_type "clear; cd '$E2E_DIR' && stty -g >../tty.before; '$E2E_VEDO'; echo VEDO-EXIT=\$?; stty -g >../tty.after; cmp -s ../tty.before ../tty.after && echo TTY-SAME"
    e2e_keys Enter
    e2e_wait_for "M A I N   M E N U" 15
}

# One row of a comparable on screen T: its description, then its adjustment when one is asked.
# An empty description on an untouched row makes it "Equal" and asks no adjustment.
comp_row() {
    if [ -z "$1" ]; then
        e2e_keys Enter
    else
        e2e_entries "$1" "${2:-}"
    fi
}
# Rows that are equal to the subject: COUNT Enters.
equal_rows() {
    local i
    for ((i = 0; i < $1; i++)); do e2e_keys Enter; done
}

# The FILE as it came out and its golden copy, byte for byte; or, when regenerating, the copy.
compare_with_golden() {
    local file=$1 golden=$GOLDEN_DIR/$2
    [ -s "$file" ] || e2e_fail "$file was not written"
    if [ "${VEDO_UPDATE_GOLDEN:-}" = 1 ]; then
        mkdir -p "$GOLDEN_DIR"
        cp "$file" "$golden"
        e2e_log "wrote $golden"
        return 0
    fi
    [ -f "$golden" ] || e2e_fail "no golden file $golden (make it with VEDO_UPDATE_GOLDEN=1)"
    if ! cmp -s "$file" "$golden"; then
        e2e_log "$2 differs from its golden file (< golden, > this run):"
        diff <(cat -A "$golden") <(cat -A "$file") | head -40 | sed 's/^/  /' >&2
        e2e_fail "$2 is not the golden file"
    fi
}

# ---- The first visit: a new report from A to Y -------------------------------------------------

# A fresh working directory: the installed files and no report but the empty default one.
[ "$(find "$E2E_DIR" -iname '*.rpt' | wc -l)" -eq 1 ] || e2e_fail "the working directory is not fresh"
start_outer_shell
run_vedo
# Start-up has loaded the empty DEFAULT.RPT; the selector offers A.
e2e_keys C
e2e_take_offer A "A:   LENDER INFORMATION"

# Section A: owner, census tract, map reference, zip, address, city, county, state, legal
# description, contract price, date of sale, lender and its address, taxes, tax year and HOA dues.
# The comma of the lender's address is stored as ";" (the report file separates items by commas).
e2e_entries "ROBERT AND ANN MILLER" "0042.01" "PG 17 B-4" "62704" "1428 MAPLE AVENUE" "SPRINGFIELD" \
    "SANGAMON" "IL" "LOT 12 BLOCK 3 OAK HILLS ADDITION" "279500" "5/2026" \
    "FIRST SPRINGFIELD SAVINGS" "200 N MAIN ST, SPRINGFIELD" "4210" "2025" "0"
# Property rights: 1 = fee simple.
e2e_wait_for "[0] Property Rights"
e2e_entries 1

# Section B: suburban, over 75% built up, steady growth, stable values, demand and supply in
# balance, marketing time under 3 months, land use change not likely, owner occupied.
e2e_take_offer B "B:   NEIGHBORHOOD DATA"
e2e_type "21222111"

# Section C: present land use 80/10/5/0/0/5 %, price range 180 to 320 (thousands), dominant
# 240; age range 15 to 60 years, dominant 35.
e2e_take_offer C "C: PRESENT LAND USE"
e2e_entries 80 10 5 0 0 5
e2e_wait_for "PRICE RANGE:"
e2e_entries 180 320 240 15 60 35

# Section D: the twelve neighbourhood ratings (1 good, 2 average, 3 fair).
e2e_take_offer D "D:  NEIGHBORHOOD RATING"
e2e_type "212132212212"

# Section E: two lines of neighbourhood comments.
e2e_take_offer E "E:  NEIGHBORHOOD COMMENTS:"
e2e_entries "ESTABLISHED SUBURBAN AREA OF SINGLE FAMILY HOMES, 3 MILES FROM CITY." \
    "SCHOOLS, SHOPPING AND PARKS WITHIN ONE MILE. NO ADVERSE INFLUENCES NOTED." "" ""

# Section F: dimensions, site area, corner lot, zoning, compliance, highest and best use and the
# utilities.
e2e_take_offer F "F:  SITE DATA"
e2e_entries "75 X 140" "10,500 SF" "NO" "R-1 SINGLE FAMILY" "LEGAL" "PRESENT" \
    "PUBLIC" "PUBLIC" "PUBLIC" "PUBLIC" "NONE"

# Section G: street, curb, sidewalk and street lights public, each with its type; no alley.
# Then the site features.
e2e_take_offer G "G:   SITE IMPROVEMENTS"
for street in ASPHALT CONCRETE CONCRETE ELECTRIC; do
    e2e_keys 1
    e2e_entries "$street"
done
e2e_keys 3
e2e_entries ""
e2e_entries "LEVEL" "TYPICAL" "RECTANGULAR" "APPEARS ADEQ." "RESIDENTIAL" "AVERAGE" "CONCRETE" \
    "UTILITY ONLY" "NO" "ZONE X"

# Section H: site comments.
e2e_take_offer H "H:  SITE COMMENTS"
e2e_entries "TYPICAL UTILITY EASEMENTS" "NO ENCROACHMENTS OR ADVERSE CONDITIONS WERE OBSERVED." ""

# Section I: the improvements grid, column by column (Enter walks down a column and on to the
# next one; the last cell of the last column is not used). End finishes the grid.
e2e_take_offer I "I:  IMPROVEMENTS"
# General: 1 unit, 2 storeys, detached colonial, existing, 22 years old, effective age 15, built
# 2004, remodelled 2019.
e2e_entries 1 2 DET COL EX 22 15 2004 2019
# Exterior: foundation, walls, roof, gutters, windows, storm sash, screens, manufactured house,
# chimney.
e2e_entries CONCRETE VINYL ASPHALT ALUMINUM "DBL HUNG" NO YES NO BRICK
# Foundation: slab, crawl space, basement, sump pump, dampness, settlement, infestation,
# drainage, condition.
e2e_entries NO NO FULL YES NONE NONE NONE TILE GOOD
# Basement: 950 square feet, 68% finished, ceiling, walls, floor, outside entry, heated, windows,
# plumbing.
e2e_entries 950 68 DRYWALL POURED CARPET NO YES EGRESS BATH
# Insulation: roof, ceiling, walls, floor, none, unknown, adequacy, energy-efficient items.
e2e_entries R-38 R-38 R-13 "" "" "" GOOD THERM
e2e_keys End

# Section J: the room list, level by level, each of the twelve cells ended with Enter (Foyer,
# Liv, Din, Kit, Den, FamRm, RecRm, BdRm, Bath, Wash, Other, Area). End proposes the finished
# area from the Area column (1050 + 850), which the totals line keeps.
e2e_take_offer J "J:  ROOM LIST"
e2e_entries "" "" "" "" "" 1 "" "" 1 1 "" ""          # basement: family room, bath, laundry
e2e_entries 1 1 1 1 1 "" "" "" .5 "" "" 1050          # level 1
e2e_entries "" "" "" "" "" "" "" 3 2 "" "" 850        # level 2
e2e_keys End
e2e_wait_for "Finished area contains"
e2e_expect_at_soon 8 65 " 1900"
# Totals: 7 rooms, 3 bedrooms, 2.5 baths, and the proposed 1900 square feet.
e2e_entries 7 3 2.5 ""

# Section K: interior finish.
e2e_take_offer K "K:  INTERIOR FINISH"
e2e_entries "CPT/HDWD" "DRYWALL" "PAINTED" "CERAMIC" "CERAMIC" "WOOD" "" "" "1 WOOD"

# Section L: forced warm air by gas, and central air conditioning.
e2e_take_offer L "L:  HEATING"
e2e_entries FWA GAS GOOD ADEQ YES NONE GOOD ADEQ

# Section M: kitchen equipment, 1 = yes, 2 = no (refrigerator, range, disposal, dishwasher,
# fan, compactor, washer/dryer, microwave, intercom).
e2e_take_offer M "M:  KITCHEN EQUIPMENT"
e2e_type "111112212"

# Section N: attic with a drop stair.
e2e_take_offer N "N:  ATTIC"
e2e_type "2212222"

# Section O: an attached two-car garage with an electric door and a house entry.
e2e_take_offer O "O:  CARPORT DATA"
e2e_type "122122121112"
e2e_wait_for "No. Cars"
e2e_entries 2
e2e_wait_for "Condition"
e2e_entries GOOD

# Section P: property rating (1 good, 2 average), remaining economic life 50, physical 60.
e2e_take_offer P "P:  PROPERTY RATING"
e2e_type "2122222122"
e2e_wait_for "REMAINING ECONOMIC LIFE"
e2e_entries 50
e2e_wait_for "REMAINING PHYSICAL LIFE"
e2e_entries 60

# Section Q: additional features, depreciation comments, market conditions.
e2e_take_offer Q "Q: COMMENTS"
e2e_entries "FINISHED BASEMENT, FIREPLACE, COVERED PATIO" "" "" \
    "NORMAL WEAR, NO FUNCTIONAL" "OR EXTERNAL OBSOLESCENCE NOTED." "" "" \
    "STABLE" "MARKET; TYPICAL FINANCING IS CONVENTIONAL WITH NO SELLER CONCESSIONS." "" ""

# Section R: measurements and the sources of the cost figures; the house conforms to FHA/VA
# standards.
e2e_take_offer R "R:  MEASUREMENTS AND COST APPROACH COMMENTS"
e2e_entries "LIVING AREA 1900 SF FROM EXT. MEASURES" "LV 1 35 X 30 = 1050 SF" "LV 2 34 X 25 = 850 SF" \
    "COST FROM LOCAL BUILDERS AND" "MARSHALL VALUATION SERVICE" "SITE VALUE FROM LAND SALES" \
    "" "" "" "" "" "" "" ""
e2e_wait_for "Does Property Conform"
e2e_entries Y

# Section S: the cost approach. Dwelling 1900 sq ft at 105 and basement 950 at 25; a fireplace
# of 4500 (no second extra); windows 3000; the patio 2500; the garage 480 sq ft at 32.50; site
# improvements 8000; physical depreciation 24885; site value 55000; no construction warranty.
e2e_take_offer S "S:  COST APPROACH"
e2e_entries 1900 105 950 25 FIREPLACE 4500 "" WINDOWS 3000 "CONC PATIO" 2500 480 32.5
e2e_wait_for "Site Improvements"
e2e_entries 8000 24885 "" "" 55000
e2e_wait_for "Construction Warranty (Y/N)"
# The garage's cost per square foot shows rounded to 33; its amount stays 480 x 32.50.
e2e_expect_at_soon 9 29 "     33"
e2e_expect_at_soon 9 50 "  15600"
e2e_expect_at_soon 11 50 " 248850"
e2e_expect_at_soon 20 50 " 286965"
e2e_entries N

# Section T: the sales comparison grid. First the subject's column (S): address, city, price,
# data source, then its descriptions (the two sales-concession rows keep their bars).
e2e_take_offer T "T:  MARKET DATA"
e2e_wait_for "Exit     Subject"
e2e_type S
e2e_wait_gone "Exit     Subject"
e2e_entries "1428 MAPLE" "SPRINGFLD" 279500 "INSPECTION" \
    "" "" "" SUBURBAN "10500 SF" "2 STY COL" GOOD "22 YRS" AVERAGE "7-3-2.5" 1900
e2e_wait_for "Part Two"
e2e_entries "FULL 68%FN" "FAM/BATH" AVERAGE "FWA/CAC" "2 CAR ATT" NONE "CONC PATIO" THERMAL "" \
    "1 WOOD" "" ""
e2e_wait_for "Exit     Subject"

# Comparable 1: 1510 Maple Avenue, 0.2 mi north, sold 03/26 for 272000; adjusted for a smaller
# site (+2000), one bath less (+2500), 80 sq ft less (+3200) and no fireplace (+2500).
e2e_type 1
e2e_wait_gone "Exit     Subject"
e2e_entries "1510 MAPLE AVENUE" SPRINGFIELD "0.2 MI N" 272000 "MLS 260412"
comp_row CONV; comp_row NONE; comp_row 03/26; equal_rows 1
comp_row "9800 SF" 2000; equal_rows 2; comp_row "25 YRS"; equal_rows 1
comp_row 7-3-2 2500; comp_row 1820 3200
e2e_wait_for "Part Two"
equal_rows 9; comp_row NONE 2500; equal_rows 2
e2e_wait_for "Exit     Subject"
e2e_expect_at_soon 22 33 " 10200"
e2e_expect_at_soon 23 33 "282200"

# Comparable 2: 2215 Oakwood Drive, 0.6 mi south-west, sold 11/25 for 292500; newer (-4000),
# 110 sq ft more (-4400) and a third garage place (-3500).
e2e_type 2
e2e_wait_gone "Exit     Subject"
e2e_entries "2215 OAKWOOD DRIVE" SPRINGFIELD "0.6 MI SW" 292500 "MLS 251877"
comp_row CONV; comp_row NONE; comp_row 11/25; equal_rows 4
comp_row "12 YRS" -4000; equal_rows 2; comp_row 2010 -4400
e2e_wait_for "Part Two"
equal_rows 4; comp_row "3 CAR ATT" -3500; equal_rows 7
e2e_wait_for "Exit     Subject"
e2e_expect_at_soon 23 52 "280600"

# Comparable 3: 87 Birch Court, 0.9 mi east, sold 01/26 for 279900 on FHA terms with 3000 of
# seller concessions (-3000); updated (-6000), 25 sq ft less (+1000), no central air (+3500),
# no patio (+2500).
e2e_type 3
e2e_wait_gone "Exit     Subject"
e2e_entries "87 BIRCH COURT" SPRINGFIELD "0.9 MI E" 279900 "MLS 260095"
comp_row FHA; comp_row "3000 CC" -3000; comp_row 01/26; equal_rows 5
comp_row UPDATED -6000; equal_rows 1; comp_row 1875 1000
e2e_wait_for "Part Two"
equal_rows 3; comp_row FWA/NONE 3500; equal_rows 2; comp_row NONE 2500; equal_rows 5
e2e_wait_for "Exit     Subject"
e2e_expect_at_soon 23 71 "277900"

# E: the indicated value by sales comparison, 281000; the selector follows at once.
e2e_type E
e2e_wait_for "Enter Indicated Market Value"
e2e_entries 281000
# A look at the grid again: the market value now stands in the subject's adjusted-value cell
# (and becomes the estimated value that screen Y offers). Esc leaves.
e2e_open_section T "T:  MARKET DATA"
e2e_wait_for "Exit     Subject"
e2e_expect_at_soon 23 1 "Adj.Val.│  281000  │"
e2e_keys Escape

# Section U: market data comments.
e2e_take_offer U "U:  MARKET DATA COMMENTS"
e2e_entries "ALL THREE SALES ARE WITHIN ONE MILE AND SOLD IN SIX MONTHS." \
    "COMPARABLE 1 IS THE MOST SIMILAR AND IS GIVEN THE MOST WEIGHT." ""

# Section V: the income approach, a market rent of 1850 at a gross rent multiplier of 152.
e2e_take_offer V "V:  INCOME APPROACH"
e2e_entries 1850 152
e2e_wait_for "[W]    Enter Report Section"
e2e_expect_at_soon 6 31 "281200"

# Section W: the appraisal is made as is.
e2e_take_offer W "W:  REQUIREMENTS:"
e2e_wait_for "Select:"
e2e_entries 1

# Section X: comments and conditions, and the final reconciliation under the three values.
e2e_take_offer X "X:  COMMENTS AND CONDITIONS"
e2e_wait_for "Income:"
e2e_expect_at_soon 10 1 "Cost:  286,965      Market:  281,000      Income:  281,200"
e2e_entries "APPRAISAL MADE AS IS; NO REPAIRS REQUIRED." "" \
    "THE SALES COMPARISON APPROACH IS GIVEN THE MOST WEIGHT; COST" \
    "AND INCOME APPROACHES SUPPORT THE CONCLUSION." ""

# Section Y: the date of appraisal; the estimated value that screen T offers is kept; the
# appraisal is based on Freddie Mac form 439 (2). Y ends in the main menu.
e2e_take_offer Y "Y:  DATE OF APPRAISAL"
e2e_entries 06/15/2026
e2e_wait_for "Current Estimated Value:"
e2e_expect_at_soon 11 1 "Current Estimated Value:   281000"
e2e_entries "" 2
e2e_wait_for "M A I N   M E N U"

# Save under the owner's name: "miller" becomes MILLER.RPT.
e2e_keys S
e2e_wait_for "Save Filename:"
e2e_type miller
e2e_keys Enter
e2e_wait_gone "Save Filename:"
e2e_wait_for "M A I N   M E N U"
e2e_expect_at_soon 1 55 "File:  MILLER.RPT"
# The name is shown before the write: the file itself tells when the save is done.
e2e_wait_file "$E2E_DIR/MILLER.RPT"
e2e_wait_gone "Saving "

# Quit: the report was just saved, so VEDO only asks to be sure.
e2e_keys Q
e2e_wait_for "Ready to Quit? (y/N)"
e2e_keys y
e2e_wait_exit

# ---- The second visit: load, look, print ------------------------------------------------------

run_vedo
e2e_keys L
e2e_wait_for "Load Filename:"
e2e_type miller
e2e_keys Enter
e2e_wait_gone "Load Filename:"
e2e_wait_for "M A I N   M E N U"
e2e_expect_at_soon 1 55 "File:  MILLER.RPT"

# Section A: the owner, the price and the lender are back; Esc leaves without changing anything.
e2e_keys C
e2e_open_section A "A:   LENDER INFORMATION"
e2e_expect_at_soon 4 7 "ROBERT AND ANN MILLER_"
e2e_expect_at_soon 8 9 "1428 MAPLE AVENUE_"
e2e_expect_at_soon 13 7 "279500"
e2e_expect_at_soon 16 9 "200 N MAIN ST; SPRINGFIELD_"
e2e_keys Escape

# Section C: the six percentages pass with Enter (they total 100), and the ranges show.
e2e_open_section C "C: PRESENT LAND USE"
e2e_expect_at_soon 3 1 "SINGLE FAMILY|80"
e2e_expect_at_soon 8 1 "VACANT       |5"
e2e_entries "" "" "" "" "" ""
e2e_wait_for "PRICE RANGE:"
e2e_expect_at_soon 11 18 "180"
e2e_expect_at_soon 11 32 "320"
e2e_expect_at_soon 11 44 "240"
e2e_entries "" "" ""
e2e_wait_for "AGE   RANGE:"
e2e_expect_at_soon 12 18 "15"
e2e_expect_at_soon 12 32 "60"
e2e_expect_at_soon 12 44 "35"
e2e_entries "" "" ""

# Section I: the grid as it was typed; End keeps it.
e2e_open_section I "I:  IMPROVEMENTS"
e2e_expect_at_soon 6 9 "1      "
e2e_expect_at_soon 6 25 "CONCRETE "
e2e_expect_at_soon 9 57 "POURED  "
e2e_expect_at_soon 13 73 "THERM"
e2e_keys End

# Section S: the cost approach figures; F9 leaves before any line is taken again.
e2e_open_section S "S:  COST APPROACH"
e2e_expect_at_soon 3 16 "1900  SqFt @ $   105"
e2e_expect_at_soon 3 50 " 199500"
e2e_expect_at_soon 4 50 "  23750"
e2e_expect_at_soon 9 15 "    480 SqFt @     33"
e2e_expect_at_soon 11 50 " 248850"
e2e_expect_at_soon 14 50 "  24885"
e2e_expect_at_soon 15 50 " 223965"
e2e_expect_at_soon 20 50 " 286965"
e2e_keys F9

# Section T: the prices, net adjustments and adjusted values of the three sales, and the market
# value in the subject's column; Esc leaves.
e2e_take_offer T "T:  MARKET DATA"
e2e_wait_for "Exit     Subject"
e2e_expect_at_soon 3 22 "1510 MAPLE AVENU"
e2e_expect_at_soon 6 14 "279500"
e2e_expect_at_soon 6 33 "272000"
e2e_expect_at_soon 6 52 "292500"
e2e_expect_at_soon 6 71 "279900"
e2e_expect_at_soon 19 1 "Area    │1900      │ 1820         3200│ 2010        -4400│ 1875         1000│"
e2e_expect_at_soon 22 33 " 10200"
e2e_expect_at_soon 22 52 "-11900"
e2e_expect_at_soon 22 71 " -2000"
e2e_expect_at_soon 23 10 "  281000"
e2e_expect_at_soon 23 33 "282200"
e2e_expect_at_soon 23 52 "280600"
e2e_expect_at_soon 23 71 "277900"
e2e_keys Escape
e2e_wait_for "[U]    Enter Report Section"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"

# Print both sides: P, then B, then P when the form is in the printer.
e2e_keys P
e2e_wait_for "P R I N T   M E N U"
e2e_keys B
e2e_wait_for "Ready Both Sides.  When Ready, Press <P>"
e2e_keys P
e2e_wait_gone "Ready Both Sides."
e2e_wait_for "P R I N T   M E N U" 30
e2e_keys M
e2e_wait_for "M A I N   M E N U"

# Quit: sections were opened since the load, so VEDO warns that the file is not saved; nothing
# was changed, so y.
e2e_keys Q
e2e_wait_for "Ready To Quit? y/N?"
e2e_keys y
e2e_wait_exit

# ---- The files --------------------------------------------------------------------------------

[ "$(wc -l <"$E2E_DIR/MILLER.RPT")" -eq 218 ] || e2e_fail "MILLER.RPT does not have 218 lines"
compare_with_golden "$E2E_DIR/MILLER.RPT" acceptance.RPT
compare_with_golden "$PRINTED" acceptance.prn
e2e_pass
