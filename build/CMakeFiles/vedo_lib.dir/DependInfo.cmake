
# Consider dependencies only in project.
set(CMAKE_DEPENDS_IN_PROJECT_ONLY OFF)

# The set of languages for which implicit dependencies are needed:
set(CMAKE_DEPENDS_LANGUAGES
  )

# The set of dependency files which are needed:
set(CMAKE_DEPENDS_DEPENDENCY_FILES
  "/work/main/src/app/dispatch.cpp" "CMakeFiles/vedo_lib.dir/src/app/dispatch.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/app/dispatch.cpp.o.d"
  "/work/main/src/app/leaving.cpp" "CMakeFiles/vedo_lib.dir/src/app/leaving.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/app/leaving.cpp.o.d"
  "/work/main/src/app/menu.cpp" "CMakeFiles/vedo_lib.dir/src/app/menu.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/app/menu.cpp.o.d"
  "/work/main/src/app/startup.cpp" "CMakeFiles/vedo_lib.dir/src/app/startup.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/app/startup.cpp.o.d"
  "/work/main/src/core/number_text.cpp" "CMakeFiles/vedo_lib.dir/src/core/number_text.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/core/number_text.cpp.o.d"
  "/work/main/src/platform/console.cpp" "CMakeFiles/vedo_lib.dir/src/platform/console.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/platform/console.cpp.o.d"
  "/work/main/src/platform/cp437.cpp" "CMakeFiles/vedo_lib.dir/src/platform/cp437.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/platform/cp437.cpp.o.d"
  "/work/main/src/platform/files.cpp" "CMakeFiles/vedo_lib.dir/src/platform/files.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/platform/files.cpp.o.d"
  "/work/main/src/platform/headless.cpp" "CMakeFiles/vedo_lib.dir/src/platform/headless.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/platform/headless.cpp.o.d"
  "/work/main/src/platform/terminal.cpp" "CMakeFiles/vedo_lib.dir/src/platform/terminal.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/platform/terminal.cpp.o.d"
  "/work/main/src/print/print_menu.cpp" "CMakeFiles/vedo_lib.dir/src/print/print_menu.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/print/print_menu.cpp.o.d"
  "/work/main/src/report/report_file.cpp" "CMakeFiles/vedo_lib.dir/src/report/report_file.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/report/report_file.cpp.o.d"
  "/work/main/src/report/settings.cpp" "CMakeFiles/vedo_lib.dir/src/report/settings.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/report/settings.cpp.o.d"
  "/work/main/src/sections/comments.cpp" "CMakeFiles/vedo_lib.dir/src/sections/comments.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/comments.cpp.o.d"
  "/work/main/src/sections/cost_approach.cpp" "CMakeFiles/vedo_lib.dir/src/sections/cost_approach.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/cost_approach.cpp.o.d"
  "/work/main/src/sections/improvements.cpp" "CMakeFiles/vedo_lib.dir/src/sections/improvements.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/improvements.cpp.o.d"
  "/work/main/src/sections/income_reconciliation.cpp" "CMakeFiles/vedo_lib.dir/src/sections/income_reconciliation.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/income_reconciliation.cpp.o.d"
  "/work/main/src/sections/interior.cpp" "CMakeFiles/vedo_lib.dir/src/sections/interior.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/interior.cpp.o.d"
  "/work/main/src/sections/lender_subject.cpp" "CMakeFiles/vedo_lib.dir/src/sections/lender_subject.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/lender_subject.cpp.o.d"
  "/work/main/src/sections/market_data.cpp" "CMakeFiles/vedo_lib.dir/src/sections/market_data.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/market_data.cpp.o.d"
  "/work/main/src/sections/neighbourhood.cpp" "CMakeFiles/vedo_lib.dir/src/sections/neighbourhood.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/neighbourhood.cpp.o.d"
  "/work/main/src/sections/room_list.cpp" "CMakeFiles/vedo_lib.dir/src/sections/room_list.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/room_list.cpp.o.d"
  "/work/main/src/sections/sections.cpp" "CMakeFiles/vedo_lib.dir/src/sections/sections.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/sections.cpp.o.d"
  "/work/main/src/sections/site.cpp" "CMakeFiles/vedo_lib.dir/src/sections/site.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/sections/site.cpp.o.d"
  "/work/main/src/ui/boxes.cpp" "CMakeFiles/vedo_lib.dir/src/ui/boxes.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/ui/boxes.cpp.o.d"
  "/work/main/src/ui/entry.cpp" "CMakeFiles/vedo_lib.dir/src/ui/entry.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/ui/entry.cpp.o.d"
  "/work/main/src/ui/help.cpp" "CMakeFiles/vedo_lib.dir/src/ui/help.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/ui/help.cpp.o.d"
  "/work/main/src/ui/option_picker.cpp" "CMakeFiles/vedo_lib.dir/src/ui/option_picker.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/ui/option_picker.cpp.o.d"
  "/work/main/src/ui/ui.cpp" "CMakeFiles/vedo_lib.dir/src/ui/ui.cpp.o" "gcc" "CMakeFiles/vedo_lib.dir/src/ui/ui.cpp.o.d"
  )

# Targets to which this target links.
set(CMAKE_TARGET_LINKED_INFO_FILES
  )

# Fortran module output directory.
set(CMAKE_Fortran_TARGET_MODULE_DIR "")
