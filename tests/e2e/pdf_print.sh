# Printing onto pages on the real binary: VEDO_PRINTER=pdf:PATH writes the alignment marks and
# side one as PDF pages with the offsets of printer.dat, and VEDO_PRINTER=lp:QUEUE hands the pages
# to a stand-in lp with the options that keep the page at its size; an lp that refuses the job
# shows "Printer Off Line".
# Usage: bash pdf_print.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

command -v pdftotext >/dev/null || e2e_fail "pdftotext is not installed (poppler-utils; scripts/deps installs it)"

BIN=$E2E_WORK/bin
RECORD=$E2E_WORK/lp-record
mkdir -p "$BIN" "$RECORD"
cp "$(dirname "${BASH_SOURCE[0]}")/../fixtures/lp" "$BIN/lp"
chmod 755 "$BIN/lp"

e2e_tmux -u -f "$E2E_WORK/tmux.conf" new-session -d -s "$E2E_SESSION" -x 80 -y 25 \
    env -i HOME="$E2E_WORK" PATH="$BIN:$PATH" TERM=tmux-256color LANG=C.UTF-8 SHELL=/bin/sh \
    ENV="$E2E_WORK/shrc" LP_RECORD="$RECORD" PS1='outer$ ' bash --norc --noprofile -i ||
    e2e_fail "tmux would not start"
e2e_wait_for 'outer$'

run_vedo() {  # run_vedo ENV=VALUE...: starts VEDO in the scratch run directory
    e2e_type "clear; cd '$E2E_DIR' && env $* '$E2E_VEDO'; echo VEDO-EXIT=\$?"
    e2e_keys Enter
    e2e_wait_for "M A I N   M E N U" 15
}

# A report to print: section A gives it its property-rights code.
make_report() {
    e2e_make_printable_report
    e2e_keys P
    e2e_wait_for "P R I N T   M E N U"
}

# The words of a PDF as "page xMin yMin text", one a line.
words() {
    pdftotext -bbox "$1" - | perl -ne '
        $p++ if /<page /;
        printf "%d %.2f %.2f %s\n", $p, $1, $2, $3 if /<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</'
}

# --- pdf:PATH with offsets: the alignment marks at columns 2 and 76 of line 1, shifted by side
# one's offsets (0.12 in right = 8.64 pt, 0.05 in down = 3.6 pt).
printf 'side1_right = 12\nside1_down = 5\nside2_right = -3\n' >"$E2E_DIR/printer.dat"
PDF=$E2E_WORK/form.pdf
run_vedo VEDO_PRINTER="pdf:$PDF"
make_report
e2e_keys A
e2e_wait_for "To align again"
[ -s "$PDF" ] || e2e_fail "the alignment line made no PDF"
got=$(words "$PDF")
# Courier's ascent (0.629 of 12 pt) puts the top of a word's box 1.45 pt below the top of its line.
want=$'1 15.84 5.05 X\n1 548.64 5.05 X'
[ "$got" = "$want" ] || e2e_fail "alignment marks: got [$got], expected [$want]"
e2e_keys Enter
e2e_wait_for "P R I N T   M E N U"

# Side one writes the file anew: one legal page, nothing of the alignment run left.
e2e_keys 1
e2e_wait_for "Ready Side One."
e2e_keys p
e2e_wait_for "P R I N T   M E N U"
pdfinfo "$PDF" | grep -q "^Pages: *1$" || e2e_fail "side one is not one page: $(pdfinfo "$PDF")"
pdfinfo "$PDF" | grep -q "612 x 1008 pts" || e2e_fail "side one is not on a legal page"
ls "$E2E_WORK" | grep -q '\.tmp$' && e2e_fail "a temporary file was left beside the PDF"
e2e_keys M
e2e_quit_vedo

# --- lp:QUEUE: the stand-in lp gets the queue, the options and a PDF, which is gone afterwards.
run_vedo VEDO_PRINTER=lp:Form_Queue
make_report
e2e_keys 1
e2e_wait_for "Ready Side One."
e2e_keys p
e2e_wait_for "P R I N T   M E N U"
[ -f "$RECORD/args" ] || e2e_fail "lp was not run"
want=$'-d\nForm_Queue\n-o\nmedia=Legal\n-o\nfit-to-page=false\n-o\nprint-scaling=none\n-t\nDEFAULT.RPT, side one'
got=$(cat "$RECORD/args")
[ "$got" = "$want" ] || e2e_fail "lp's arguments: [$got]"
head -c 8 "$RECORD/job.pdf" | grep -q '^%PDF-1.7' || e2e_fail "lp was not handed a PDF"
[ "$(cat "$RECORD/file")" = "-" ] || e2e_fail "lp was not given the PDF on its standard input"
e2e_screen | grep -q "request id" && e2e_fail "lp's output reached the screen"

# A line feed sends no job.
rm -f "$RECORD/args"
e2e_keys L
sleep 0.5
[ ! -e "$RECORD/args" ] || e2e_fail "a line feed sent a job"
e2e_keys M
e2e_quit_vedo

# --- An lp that refuses the job is a printer that is off line, never a silent loss.
run_vedo VEDO_PRINTER=lp LP_EXIT=1
make_report
e2e_keys A
e2e_wait_for "Error # 25"
e2e_keys Space
e2e_wait_for "Printer Off Line"
e2e_keys Space
e2e_wait_for "To align again"
e2e_keys Enter
e2e_wait_for "P R I N T   M E N U"
e2e_keys M
e2e_quit_vedo

# --- A print command that never takes the text: the keys still work, the box says why nothing
# prints, and F8 stops the run and ends the command.
run_vedo "VEDO_PRINTER='|echo \$\$ > $E2E_WORK/command.pid; exec sleep 100'"
make_report
e2e_keys 1
e2e_wait_for "Ready Side One."
e2e_keys p
e2e_wait_for "The printer is not taking the text yet.  F8 stops." 10
e2e_keys F8
e2e_wait_for "P R I N T   M E N U" 5
pid=$(cat "$E2E_WORK/command.pid")
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && e2e_fail "F8 left the print command running"
e2e_keys M
e2e_quit_vedo

# --- The preview (V): both sides one after the other, to the last line, with a text that does
# not fit its place highlighted. The owner is given a name longer than its place on the form in
# the report file itself, as a report from elsewhere may hold it.
run_vedo VEDO_PRINTER="pdf:$E2E_WORK/preview.pdf"
make_report
e2e_keys M
e2e_wait_for "M A I N   M E N U"
e2e_keys S
e2e_wait_for "Save Filename:"
e2e_type "long"
e2e_keys Enter
e2e_wait_file "$E2E_DIR/LONG.RPT"
e2e_wait_gone "Save Filename:"
e2e_wait_for "M A I N   M E N U"
sed -i '1s/^/AN OWNER WHOSE NAME RUNS WELL PAST THE MAP REFERENCE/' "$E2E_DIR/LONG.RPT"
e2e_keys L
e2e_wait_for "Load Filename:"
e2e_type "long"
e2e_keys Enter
e2e_wait_for "M A I N   M E N U"
e2e_keys P
e2e_wait_for "P R I N T   M E N U"
e2e_wait_for "<V>   View a side before printing"
e2e_keys V
e2e_wait_for "Preview which side?  Press <1>, <2> or <B>"
e2e_keys B
e2e_wait_for "Side one  lines 1-23 of 85"
e2e_expect_at 4 11 "AN OWNER WHOSE NAME RUNS WELL PAST THE "
e2e_expect_style 4 11 15 4
e2e_expect_style 4 48 15 4
e2e_expect_style 4 49 0 7
e2e_keys PageDown
e2e_wait_for "Side one  lines 24-46 of 85"
e2e_keys End
e2e_wait_for "Side two  lines 61-83 of 83"
e2e_keys Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up Up
e2e_wait_for "Side one  lines 80-85 of 85   Side two  lines 1-17 of 83"
e2e_keys Escape
e2e_wait_for "P R I N T   M E N U"
[ ! -e "$E2E_WORK/preview.pdf" ] || e2e_fail "the preview printed"
# Printing now lists the owner as cut first; P prints it anyway.
e2e_keys 1
e2e_wait_for "Ready Side One."
e2e_keys p
e2e_wait_for "Side one, line 4:  subject.owner (section A)"
e2e_keys p
e2e_wait_for "P R I N T   M E N U"
[ -s "$E2E_WORK/preview.pdf" ] || e2e_fail "P at the list of cut texts did not print"
e2e_keys M
e2e_quit_vedo

# --- Ended from outside while the printer does not take the text: the wait gives way, and the
# unsaved report is kept in a recovery file as at any other moment.
run_vedo "VEDO_PRINTER='|echo \$\$ > $E2E_WORK/hup.pid; exec sleep 100'"
make_report
e2e_keys 1
e2e_wait_for "Ready Side One."
e2e_keys p
e2e_wait_for "The printer is not taking the text yet.  F8 stops." 10
shell_pid=$(e2e_tmux display -p -t "$E2E_SESSION" '#{pane_pid}')
vedo=$(pgrep -P "$shell_pid" -x vedo | head -n 1)
[ -n "$vedo" ] || e2e_fail "cannot find the program's process"
kill -HUP "$vedo"
e2e_wait_for "VEDO-EXIT=129" 10
ls "$E2E_DIR" | grep -q '^RECOV[0-9]*\.RPT$' || e2e_fail "no recovery file after SIGHUP while waiting"
# The print command goes with the program.
pid=$(cat "$E2E_WORK/hup.pid")
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    e2e_fail "the print command outlived the program"
fi

e2e_pass
