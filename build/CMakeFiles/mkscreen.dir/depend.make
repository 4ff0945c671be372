# Empty dependencies file for mkscreen.
# This may be replaced when dependencies are built.
