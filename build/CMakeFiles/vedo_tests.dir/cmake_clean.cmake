file(REMOVE_RECURSE
  "CMakeFiles/vedo_tests.dir/tests/frame_test.cpp.o"
  "CMakeFiles/vedo_tests.dir/tests/frame_test.cpp.o.d"
  "CMakeFiles/vedo_tests.dir/tests/harness.cpp.o"
  "CMakeFiles/vedo_tests.dir/tests/harness.cpp.o.d"
  "vedo_tests"
  "vedo_tests.pdb"
  "vedo_tests[1]_tests.cmake"
)

# Per-language clean rules from dependency scanning.
foreach(lang CXX)
  include(CMakeFiles/vedo_tests.dir/cmake_clean_${lang}.cmake OPTIONAL)
endforeach()
