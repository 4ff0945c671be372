# Empty dependencies file for vedo_lib.
# This may be replaced when dependencies are built.
