file(REMOVE_RECURSE
  "CMakeFiles/vedo.dir/src/main.cpp.o"
  "CMakeFiles/vedo.dir/src/main.cpp.o.d"
  "vedo"
  "vedo.pdb"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vedo.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
