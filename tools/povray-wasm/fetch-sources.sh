#!/usr/bin/env bash
# Downloads the Debian source packages named in "packages" into DEST with
# apt-get source, through a deb-src list and apt state of its own in WORK:
# the system's sources stay as they are.  apt checks each file against the
# signed index of the mirror.  The mirror is the system's own Debian mirror.
#
# Usage: fetch-sources.sh DEST WORK
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dest="$1"
work="$2"
suite=bookworm  # the release the versions in "packages" come from

# The system's Debian mirror, as apt itself reads the system's sources.
# shellcheck disable=SC2016  # $(...) is apt's format, not the shell's
debian_mirror() {
  local mirror
  mirror="$(apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Label: Debian' 2>/dev/null | sed -n 1p || true)"
  if [ -z "$mirror" ]; then
    # The system's index files were never fetched: the entry of its release.
    local codename
    codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
    mirror="$(apt-get indextargets --format '$(REPO_URI)' "Release: $codename" 2>/dev/null | sed -n 1p || true)"
  fi
  echo "$mirror"
}

mirror="${TORVEX_DEBIAN_MIRROR:-$(debian_mirror)}"
if [ -z "$mirror" ]; then
  echo "no Debian mirror in the system's apt sources (set TORVEX_DEBIAN_MIRROR)" >&2
  exit 1
fi

apt_dir="$work/apt"
rm -rf "$apt_dir"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
cat >"$apt_dir/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $mirror $suite main
LIST
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Acquire::Retries=3"
)
apt-get "${apt_options[@]}" update --error-on=any
specs=()
while read -r name version; do
  specs+=("$name=$version")
done < <(grep -v -e '^#' -e '^$' "$here/packages")
mkdir -p "$dest"
(cd "$dest" && apt-get "${apt_options[@]}" source --download-only "${specs[@]}")
