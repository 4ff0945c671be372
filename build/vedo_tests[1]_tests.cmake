add_test([=[Frame.StartsAtTheMainMenu]=]  /work/main/build/vedo_tests [==[--gtest_filter=Frame.StartsAtTheMainMenu]==] --gtest_also_run_disabled_tests)
set_tests_properties([=[Frame.StartsAtTheMainMenu]=]  PROPERTIES WORKING_DIRECTORY /work/main/build SKIP_REGULAR_EXPRESSION [==[\[  SKIPPED \]]==])
set(  vedo_tests_TESTS Frame.StartsAtTheMainMenu)
