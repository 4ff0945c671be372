file(REMOVE_RECURSE
  "CMakeFiles/run_dir"
  "run/DEFAULT.RPT"
  "run/HELP.scr"
  "run/menu1.scr"
  "run/menu2.scr"
  "run/opening.scr"
  "run/setup.dat"
  "run/vedo.def"
)

# Per-language clean rules from dependency scanning.
foreach(lang )
  include(CMakeFiles/run_dir.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
