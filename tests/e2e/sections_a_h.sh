# Sections A to H on a real terminal: every screen filled in through the selector, the land-use
# check refusing a wrong total once, then the report saved and the typed values found at their
# places in the saved file.
# Usage: bash sections_a_h.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

e2e_start
e2e_reach_main_menu

# Whatever the selector offers first, A opens the first screen.
e2e_keys C
e2e_wait_for "Enter Report Section"
e2e_type A
e2e_wait_for "A:   LENDER INFORMATION"
e2e_expect_at_soon 4 1 "OWNER|"
e2e_expect_style 4 1 7 1
# The typing starts right after each label, in light cyan.
e2e_type "ABC:D,E"
e2e_wait_for "OWNER|ABC:D,E"
e2e_expect_at_soon 4 7 "ABC:D,E"
e2e_expect_style 4 7 11 1
e2e_keys Enter
e2e_entries "0042.01" "MAP 7" "90210" "12 ELM ST" "SPRINGFIELD" "ORANGE" "CAXX" "LOT 4 BLK 2" \
    "250000" "0193" "FIRST BANK" "1 MAIN ST" "2100" "1993" "45"
e2e_wait_for "[0] Property Rights"
e2e_entries "7"  # refused: asked again
e2e_wait_for "[0] Property Rights"
e2e_entries "1"

e2e_take_offer B "B:   NEIGHBORHOOD DATA"
e2e_expect_at_soon 2 1 "► 0 |LOCATION"
e2e_expect_at_soon 3 1 "  0 |BUILT UP"
e2e_keys 1 2 '!' Enter Enter Enter Enter 4

e2e_take_offer C "C: PRESENT LAND USE"
e2e_entries 50 25 20 "" "" ""
e2e_wait_for "TOTAL EQUALS  95"
e2e_expect_at_soon 22 1 "TOTAL EQUALS  95 "
e2e_expect_at_soon 23 1 "TOTAL MUST EQUAL 100%"
e2e_expect_style 23 1 14 1 blink
e2e_wait_for "<ENTER> TO CONTINUE?"
e2e_keys Enter
e2e_wait_gone "TOTAL MUST EQUAL"
e2e_entries "" "" 25 "" "" ""
e2e_wait_for "PRICE RANGE:"
e2e_expect_at_soon 11 16 "? "
e2e_entries 100000 200000 '"150,000"' 5 20 10

e2e_take_offer D "D:  NEIGHBORHOOD RATING"
e2e_expect_at_soon 16 1 "  1=Good   2=Average"
e2e_keys 1 Enter Enter Enter Enter Enter Enter Enter Enter Enter Enter 5

e2e_take_offer E "E:  NEIGHBORHOOD COMMENTS:"
e2e_entries "NICE AREA, QUIET" "" "" ""

e2e_take_offer F "F:  SITE DATA"
e2e_entries "60 X 120" "7200 SF" "" "R-1" "" "" "PUBLIC" "" "" "" ""

e2e_take_offer G "G:   SITE IMPROVEMENTS"
e2e_keys 1
e2e_entries "ASPHALT PAVED ROAD"
e2e_keys =
e2e_entries "CONCRETE"
e2e_keys Enter
e2e_entries ""
e2e_keys Enter
e2e_entries ""
e2e_keys Enter
e2e_entries ""
e2e_entries "LEVEL" "" "" "" "" "" "" "" "" "ZONE: X"

e2e_take_offer H "H:  SITE COMMENTS"
e2e_entries "NO ADVERSE: NONE" "" ""

e2e_wait_for "[I]    Enter Report Section"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
e2e_keys S
e2e_wait_for "Save Filename:"
e2e_type "e2etest"
e2e_keys Enter
# Saving ends in the main menu; an existing file would be asked about first.
case $(e2e_wait_any 10 "Overwrite It?" "M A I N   M E N U") in
    1) e2e_keys y; e2e_wait_for "M A I N   M E N U" ;;
    2) ;;
    *) e2e_fail "the save did not come back to the main menu" ;;
esac

saved=$(find "$E2E_DIR" -maxdepth 2 -iname 'e2etest.rpt' | head -n 1)
for i in 1 2 3 4 5 6 7 8 9 10; do
    [ -n "$saved" ] && break
    sleep 0.2
    saved=$(find "$E2E_DIR" -maxdepth 2 -iname 'e2etest.rpt' | head -n 1)
done
[ -n "$saved" ] || e2e_fail "no E2ETEST.RPT was written in $E2E_DIR"
lines=$(wc -l <"$saved")
[ "$lines" -eq 218 ] || e2e_fail "the saved file has $lines lines, not 218"

# Line N of the saved file without its CR.
line() { sed -n "${1}p" "$saved" | tr -d '\r'; }
expect_line() {  # N PATTERN (an extended regular expression for the whole line)
    local got
    got=$(line "$1")
    [[ $got =~ $2 ]] || e2e_fail "line $1 of the saved file is \"$got\", expected /$2/"
}

# Block 1: SubjectText(i), NeighborhoodText(i) quoted, CodeScratch(i), CostFigure(i).
expect_line 1 '^ABC\|D;E,"" '
expect_line 2 '^0042\.01,"" '
expect_line 8 '^CAX,"" '
expect_line 10 '^250000,"100000" '
expect_line 11 '^0193,"5" '
expect_line 12 '^FIRST BANK,"200000" '
expect_line 14 '^2100,"150;000" '
expect_line 15 '^1993,"10" '
expect_line 16 '^45,"" '
# Block 2 (lines 19 to 32): the fifth item is NeighborhoodRating(i).
expect_line 19 '^[^,]*,[^,]*,[^,]*, *-?[0-9.]+ +1 '
expect_line 20 '^[^,]*,[^,]*,[^,]*, *-?[0-9.]+ +2 '
expect_line 30 '^[^,]*,[^,]*,[^,]*, *-?[0-9.]+ +5 '
# Block 5 (lines 90 to 98): LandUseText(i) is the third item.
expect_line 90 '^[^,]*,[^,]*,50,'
expect_line 91 '^[^,]*,[^,]*,25,'
expect_line 92 '^[^,]*,[^,]*,25,'
# Block 6 (lines 99 to 103, i = 0..4): SiteComment(i) quoted, NeighborhoodComment(i).
expect_line 100 '^"NO ADVERSE\| NONE",NICE AREA; QUIET,'
# Block 7 (lines 104 to 113): NeighborhoodCode(i), SiteImprovementCode(i).
expect_line 104 '^ 1  1  '
expect_line 105 '^ 2  4  '
expect_line 106 '^ 4  [0-9]'
expect_line 111 '^ 4  [0-9]'
# Block 8 (lines 114 to 139): SiteText(i) is the third item.
expect_line 114 ',60 X 120$'
expect_line 115 ',7200 SF$'
expect_line 117 ',R-1$'
expect_line 120 ',PUBLIC$'
expect_line 125 ',ASPHALT PA$'
expect_line 126 ',CONCRETE$'
expect_line 130 ',LEVEL$'
expect_line 139 ',ZONE\| X$'
# Block 10: two quoted texts, IndicatedMarketValue, then PropertyRightsCode.
expect_line 218 '^"[^"]*""[^"]*" *-?[0-9.E+-]+ +1 '

e2e_keys Q
e2e_wait_for "Quit"
e2e_keys y
e2e_wait_exit
e2e_pass
