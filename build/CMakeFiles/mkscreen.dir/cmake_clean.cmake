file(REMOVE_RECURSE
  "CMakeFiles/mkscreen.dir/src/platform/cp437.cpp.o"
  "CMakeFiles/mkscreen.dir/src/platform/cp437.cpp.o.d"
  "CMakeFiles/mkscreen.dir/tools/mkscreen.cpp.o"
  "CMakeFiles/mkscreen.dir/tools/mkscreen.cpp.o.d"
  "mkscreen"
  "mkscreen.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/mkscreen.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
