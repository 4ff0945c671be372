# Empty custom commands generated dependencies file for run_dir.
# This may be replaced when dependencies are built.
