# Screens S to Y on a real terminal: the cost approach, one comparable and the market value, the
# comments, the income approach, a refused and an accepted requirement, the reconciliation and the
# date; then a save, and the entered values and the computed figures found in the saved file.
# Usage: bash sections_s_y.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

e2e_start
e2e_reach_main_menu
e2e_keys C

# S: 25 sq ft at 10.5, an extra of 3000, the garage at 40 sq ft and 12.5, site improvements -50,
# depreciations of .4 each, a site value of 10000, and a warranty.
e2e_open_section S "S:  COST APPROACH"
e2e_expect_at 3 1 "Dwelling:"
e2e_entries 25 10.5 "" "" Fireplace 3000 "" "" "" 40 12.5
e2e_wait_for "Site Improvements"
e2e_expect_style 16 56 12 1 blink
e2e_entries -50 .4 .4 .4 10000
e2e_wait_for "Construction Warranty (Y/N)"
e2e_expect_at 20 50 "  13712"
e2e_expect_at 3 50 "    263"
e2e_expect_at 9 15 "     40 SqFt @     13"
e2e_expect_at 14 50 "      1"
e2e_entries Y HBW 2030

# T: comparable 1 (its row 4 with an adjustment, its area row 14, the rest "Equal"), then the
# indicated market value.
e2e_open_section T "T:  MARKET DATA"
e2e_expect_at 2 3 "Exit     Subject"
e2e_keys 1
e2e_wait_for "Comparable #1"
e2e_entries "40 Oak" Springfield "0.5 mi" 100000 MLS Cash -1500 "" "" "" "" "" "" "" "" "" 1800 ""
e2e_wait_for "Part Two"
e2e_entries "" "" "" "" "" "" "" "" "" "" "" ""
e2e_wait_for "Exit     Subject"
e2e_expect_at 9 22 "Cash        -1500"
e2e_expect_at 10 22 "Equal"
e2e_expect_at 23 33 " 98500"
e2e_type E
e2e_wait_for "Enter Indicated Market Value"
e2e_entries 98000

e2e_open_section U "U:  MARKET DATA COMMENTS"
e2e_entries "Recent sales" "" ""

e2e_open_section V "V:  INCOME APPROACH"
e2e_entries 650 150
e2e_wait_for "Enter Report Section"
e2e_expect_at 6 31 "97500"

# W refuses 7 and takes 2.
e2e_open_section W "W:  REQUIREMENTS:"
e2e_entries 7
e2e_wait_for "No Selection Made"
e2e_entries 2
e2e_wait_for "Subject To Repairs and Conditions Below"

e2e_open_section X "X:  COMMENTS AND CONDITIONS"
e2e_wait_for "Income:"
e2e_expect_at 10 1 "Cost:   13,712      Market:   98,000      Income:   97,500"
e2e_entries None "" "Weighted to market" "" ""

# Y ends in the main menu.
e2e_open_section Y "Y:  DATE OF APPRAISAL"
e2e_entries 6/1/26
e2e_wait_for "Current Estimated Value:"
e2e_expect_at 11 1 "Current Estimated Value:   0"
e2e_entries '$98000' 1
e2e_wait_for "M A I N   M E N U"

# Save as SYTEST and read the file back.
e2e_keys S
e2e_wait_for "Save Filename:"
e2e_type SYTEST
e2e_keys Enter
file=$E2E_DIR/SYTEST.RPT
for _ in $(seq 1 100); do [ -s "$file" ] && break; sleep 0.05; done
[ -s "$file" ] || e2e_fail "SYTEST.RPT was not written"
e2e_wait_for "M A I N   M E N U"
lines=$(wc -l <"$file")
[ "$lines" -eq 218 ] || e2e_fail "the saved report has $lines lines"

line() { sed -n "${1}p" "$file" | tr -d '\r'; }
# Line n of the file and the text it must hold.
expect_line() {
    local n=$1 text=$2 got
    got=$(line "$n")
    [[ "$got" == *"$text"* ]] || e2e_fail "line $n of the report is \"$got\", without \"$text\""
}
# Block 1: the cost figures end lines 1 to 18.
expect_line 1 " 263 "
expect_line 3 " 3000 "
expect_line 7 " 500 "
expect_line 8 "-50 "
expect_line 9 " 3763 "
expect_line 10 " 1 "
expect_line 11 " 3762 "
expect_line 12 " 10000 "
expect_line 13 " 13712 "
expect_line 17 " 13 "
expect_line 18 " 40 "
# Block 2 and 8 hold the cost comments: the extras description.
expect_line 128 "Fireplace,"
# Block 6, element 1: proximity, comments, dwelling rate and area, price, area figure, adjusted
# value and net adjustment.
expect_line 100 ",0.5 mi,Recent sales,None,Weighted to market,"
expect_line 100 " 10.5  25  100000  1800  98500 -1500 "
# Block 9, comparable 1: rows 1, 3, 4, 5 and 14.
expect_line 140 "40 Oak, 0 "
expect_line 142 "MLS, 0 "
expect_line 143 "Cash,-1500 "
expect_line 144 "Equal, 0 "
expect_line 153 "1800, 0 "
# Block 10: date, estimated value, market value, rent, multiplier, income value, requirement,
# instructions and the warranty.
expect_line 218 '"6/1/26"'
expect_line 218 '"$98000"'
expect_line 218 " 98000 "
expect_line 218 " 650 "
expect_line 218 " 150 "
expect_line 218 " 97500 "
expect_line 218 ",Y,HBW,2030,"

e2e_keys Q
e2e_wait_for "Quit"
e2e_keys y
e2e_wait_exit
e2e_pass
