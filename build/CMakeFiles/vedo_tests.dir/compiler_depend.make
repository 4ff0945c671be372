# Empty compiler generated dependencies file for vedo_tests.
# This may be replaced when dependencies are built.
