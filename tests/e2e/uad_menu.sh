# The print menu's U on the real binary: the report in memory written as the data standard's XML
# through vedo-uad, the name asked for an unsaved report, the question before a file is replaced,
# and the XML valid against the agencies' schema where it is found.
# Usage: bash uad_menu.sh <vedo binary> <run directory>
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init "$@"

uad_dir=${VEDO_UAD_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/../shared/uad}
schema=$uad_dir/schema/GSE_UAD_3.6.0_v1.3.xsd

e2e_start
e2e_reach_main_menu
e2e_make_printable_report "MADE IN TMUX"
e2e_keys P
e2e_wait_for "<U>   Write the report as XML"

# Not saved: the name is asked, the report's offered.
e2e_keys U
e2e_wait_for "XML Filename:"
e2e_type "deliv"
e2e_keys Enter
e2e_wait_gone "XML Filename:"
# The report made here lacks what the agencies want (the date of the appraisal, ...): the list of
# what they would refuse it for comes first, and W writes it all the same.
e2e_wait_for "Fatal findings list"
e2e_keys W
e2e_wait_for "P R I N T   M E N U"
e2e_wait_file "$E2E_DIR/DELIV.XML"
grep -q "MADE IN TMUX" "$E2E_DIR/DELIV.XML" || e2e_fail "the XML does not hold the report in memory"
if [ -f "$schema" ]; then
    xmllint --noout --schema "$schema" "$E2E_DIR/DELIV.XML" 2>"$E2E_WORK/xmllint" ||
        e2e_fail "the XML does not validate: $(head -n 3 "$E2E_WORK/xmllint")"
else
    e2e_log "the agencies' schema is missing ($schema): the XML was NOT validated"
fi

# Again under the same name: the question, and N keeps the file.
cp "$E2E_DIR/DELIV.XML" "$E2E_WORK/first.xml"
e2e_keys U
e2e_wait_for "XML Filename:"
e2e_type "deliv"
e2e_keys Enter
e2e_wait_for "DELIV.XML Exists.  Overwrite It?"
e2e_keys n
e2e_wait_for "P R I N T   M E N U"
cmp -s "$E2E_DIR/DELIV.XML" "$E2E_WORK/first.xml" || e2e_fail "N replaced the file"

e2e_quit_vedo
e2e_pass
