# Empty compiler generated dependencies file for vedo.
# This may be replaced when dependencies are built.
