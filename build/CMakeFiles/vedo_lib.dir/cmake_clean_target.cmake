file(REMOVE_RECURSE
  "libvedo_lib.a"
)
