# A terminal larger than the page: the main menu, screens A, I, S and T of a filled-in report and
# the preview, first at 80 x 25 and then at 100 x 30, must be the same cell for cell (text and
# colours, and the cursor), with every cell beyond the page blank. At 100 x 30 they are reached
# by the frames of the keys themselves, not by the repaint after the resize. Then the shell's
# wide output is cleared on the way back, and resizes in the middle of an entry (to 80 x 25,
# below it, to 132 x 43 and back) leave the entry as it was.
# Usage: bash terminal_sizes.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

GOLDEN_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/golden
cp "$GOLDEN_DIR/acceptance.RPT" "$E2E_DIR/MILLER.RPT"
CAPTURES=$E2E_WORK/captures
mkdir -p "$CAPTURES"

# Every cell of the pane, one line each: "row column<TAB>glyph fg bg flags" (colours as
# e2e_cell_style gives them). A cell tmux holds nothing for (never written since a clear) is a
# blank in the terminal's own colours.
cat >"$E2E_WORK/cells.pl" <<'EOF'
use strict;
use warnings;
my ($width, $height) = @ARGV;
my ($fg, $bg, %f) = ("d", "d");
my $row = 0;
my @lines = <STDIN>;
for my $r (1 .. $height) {
    my $line = $r <= @lines ? $lines[$r - 1] : "";
    chomp $line;
    my $c = 0;
    while (length $line) {
        if ($line =~ s/^\e\[([0-9;:]*)m//) {
            my @p = split /[;:]/, ($1 eq "" ? "0" : $1);
            while (@p) {
                my $v = shift @p;
                if ($v == 0) { ($fg, $bg, %f) = ("d", "d"); }
                elsif ($v == 1) { $f{b} = 1 } elsif ($v == 5) { $f{k} = 1 } elsif ($v == 7) { $f{r} = 1 }
                elsif ($v == 22) { delete $f{b} } elsif ($v == 25) { delete $f{k} } elsif ($v == 27) { delete $f{r} }
                elsif ($v >= 30 && $v <= 37) { $fg = $v - 30 } elsif ($v == 39) { $fg = "d" }
                elsif ($v >= 40 && $v <= 47) { $bg = $v - 40 } elsif ($v == 49) { $bg = "d" }
                elsif ($v >= 90 && $v <= 97) { $fg = $v - 82 } elsif ($v >= 100 && $v <= 107) { $bg = $v - 92 }
                elsif ($v == 38 || $v == 48) { shift @p; my $x = shift @p; if ($v == 38) { $fg = $x } else { $bg = $x } }
            }
            next;
        }
        if ($line =~ s/^\e[^a-zA-Z]*[a-zA-Z]//) { next; }
        $line =~ s/^(.)//s;
        $c++;
        last if $c > $width;
        # A blank shows no foreground.
        my $shownFg = $1 eq " " && !$f{r} ? "-" : $fg;
        print "$r $c\t$1 $shownFg $bg ", join("", sort keys %f), "\n";
    }
    print "$r $_\t  d d \n" for ($c + 1 .. $width);
}
EOF

# The pane's cells once the screen has stopped changing, into captures/NAME.
capture() {
    local name=$1 size before now tries=40
    size=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_width} #{pane_height}')
    before=
    while [ $tries -gt 0 ]; do
        now=$(e2e_tmux capture-pane -p -e -N -t "$E2E_SESSION")
        [ -n "$before" ] && [ "$now" = "$before" ] && break
        before=$now
        sleep 0.15
        tries=$((tries - 1))
    done
    # shellcheck disable=SC2086
    printf '%s\n' "$now" | perl -CS "$E2E_WORK/cells.pl" $size >"$CAPTURES/$name"
    # Where a hidden cursor stands is no difference.
    e2e_tmux display -p -t "$E2E_SESSION" '#{?cursor_flag,cursor at #{cursor_x} #{cursor_y},no cursor}' \
        >"$CAPTURES/$name.cursor"
}

page_of() { awk -F'\t' '{ split($1, rc, " "); if (rc[1] <= 25 && rc[2] <= 80) print }' "$1"; }

# The page of captures/SMALL and captures/LARGE cell for cell, the cursor too, and nothing but
# blanks in the terminal's own colours beyond the page of LARGE (tmux-256color has no bce, so a
# clear leaves them so).
same_page() {
    local small=$CAPTURES/$1 large=$CAPTURES/$2 what=$3 differ outside
    differ=$(diff <(page_of "$small") <(page_of "$large") | head -6)
    [ -z "$differ" ] || e2e_fail "$what differs from its 80 x 25 self (< 80 x 25, > larger):
$differ"
    cmp -s "$small.cursor" "$large.cursor" ||
        e2e_fail "$what: $(cat "$small.cursor") at 80 x 25, $(cat "$large.cursor") when larger"
    outside=$(awk -F'\t' '{ split($1, rc, " "); if ((rc[1] > 25 || rc[2] > 80) && $2 != "  d d ") print }' "$large" | head -3)
    [ -z "$outside" ] || e2e_fail "$what: cells beyond the page are not blank:
$outside"
}

# The tour of the screens, each captured under PREFIX-NAME.
tour() {
    local prefix=$1
    e2e_wait_for "M A I N   M E N U"
    capture "$prefix-menu"
    e2e_keys C
    e2e_open_section A "A:   LENDER INFORMATION"
    e2e_expect_at_soon 4 7 "ROBERT AND ANN MILLER_"
    capture "$prefix-A"
    e2e_keys Escape
    e2e_open_section I "I:  IMPROVEMENTS"
    e2e_expect_at_soon 13 73 "THERM"
    capture "$prefix-I"
    e2e_keys Escape
    e2e_open_section S "S:  COST APPROACH"
    e2e_expect_at_soon 20 50 " 286965"
    capture "$prefix-S"
    e2e_keys F9
    e2e_open_section T "T:  MARKET DATA"
    e2e_expect_at_soon 23 71 "277900"
    capture "$prefix-T"
    e2e_keys Escape
    e2e_wait_for "Enter Report Section"
    e2e_keys F10
    e2e_wait_for "M A I N   M E N U"
    e2e_keys P
    e2e_wait_for "<V>   View a side before printing"
    e2e_keys V
    e2e_wait_for "Preview which side?  Press <1>, <2> or <B>"
    e2e_keys B
    e2e_wait_for "Side one  lines 1-23 of 85"
    capture "$prefix-preview"
    e2e_keys PageDown
    e2e_wait_for "Side one  lines 24-46 of 85"
    capture "$prefix-preview2"
    e2e_keys Escape
    e2e_wait_for "P R I N T   M E N U"
    e2e_keys M
    e2e_wait_for "M A I N   M E N U"
}

e2e_start
e2e_reach_main_menu
e2e_keys L
e2e_wait_for "Load Filename:"
e2e_type miller
e2e_keys Enter
e2e_wait_gone "Load Filename:"
e2e_wait_for "M A I N   M E N U"
e2e_expect_at_soon 1 55 "File:  MILLER.RPT"

tour small

# The resize itself repaints the menu at 100 x 30; the tour's frames then go as the keys make them.
e2e_resize 100 30
sleep 0.3
capture large-menu-resized
same_page small-menu large-menu-resized "the main menu repainted at 100 x 30"
tour large
for screen in menu A I S T preview preview2; do
    same_page "small-$screen" "large-$screen" "screen $screen at 100 x 30"
done

# The shell writes across the whole width and below row 25; back in VEDO all of it is gone.
e2e_keys E
e2e_wait_for "<D> for DOS Shell"
e2e_keys D
e2e_wait_for 'inner$'
e2e_type "seq 1 30; seq 1 40 | tr '\n' ' '; echo; printf '%0150d\n' 0"
e2e_keys Enter
e2e_wait_for "00000000"
e2e_keys "exit" Enter
e2e_wait_for "M A I N   M E N U"
e2e_expect_at_soon 25 1 "1=Help"
capture large-menu-after-shell
same_page small-menu large-menu-after-shell "the main menu back from the shell at 100 x 30"

# In the middle of an entry: half an owner typed over the old one, then the window smaller, too small, larger and
# back. Each time the entry is as it was, with the cursor after what was typed.
e2e_keys C
e2e_open_section A "A:   LENDER INFORMATION"
e2e_type "HALF TYPED"
e2e_wait_for "HALF TYPED ANN MILLER"
capture large-entry
e2e_resize 80 25
sleep 0.3
capture small-entry
same_page small-entry large-entry "the entry at 100 x 30"
e2e_resize 70 22
e2e_wait_for "Please enlarge it."
e2e_resize 132 43
e2e_wait_gone "enlarge"
sleep 0.3
capture larger-entry
same_page small-entry larger-entry "the entry at 132 x 43 after a size too small"
e2e_resize 80 25
sleep 0.3
capture small-entry-again
same_page small-entry small-entry-again "the entry back at 80 x 25"
# The entry goes on taking keys where it was.
e2e_type "X"
e2e_wait_for "HALF TYPEDXANN MILLER"
e2e_keys Escape
e2e_wait_for "Enter Report Section"
e2e_keys F10
e2e_wait_for "M A I N   M E N U"
e2e_keys Q
e2e_wait_for "Quit"
e2e_keys y
e2e_wait_exit
e2e_pass
