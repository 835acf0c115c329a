# shellcheck shell=bash
# Sourced by the set-up tests. scratch_tree SOURCE DIR: makes DIR a copy of the source tree made of
# links to its top-level files and folders, with neither .deps/ (as before the set-up) nor build
# folders, so that scripts and CMake run on it without writing into the real tree.
scratch_tree() {
  local entry
  rm -rf "$2"
  mkdir -p "$2"
  for entry in "$1"/*; do
    case ${entry##*/} in
      build*) ;;
      *) ln -s "$entry" "$2/" ;;
    esac
  done
}
