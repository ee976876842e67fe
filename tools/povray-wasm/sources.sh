# shellcheck shell=bash
# Sourced by the build steps: the source packages that "packages" pins.
# Needs: here, the folder of the scripts.

# The .dsc file name of a pinned source package (its version without the
# epoch), as apt-get source saves it.
dsc_of() {
  awk -v name="$1" '$1 == name { version = $2; sub(/^[0-9]+:/, "", version); print name "_" version ".dsc" }' \
    "${here:?}/packages"
}

# The names of the pinned source packages.
package_names() {
  awk '!/^#/ && NF { print $1 }' "${here:?}/packages"
}
