#!/usr/bin/env bash
# Installs the Debian packages that are missing for a role: "run" (build and start the program) or
# "test" (build and run every test, the sanitizer build and the fuzzer). Uses sudo when not root.
set -euo pipefail

role=${1:-run}
packages=(cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libicu-dev qt6-translations-l10n
          fonts-dejavu-core)
if [ "$role" = test ]; then
    packages+=(xvfb xauth xclip clang libclang-rt-14-dev libbenchmark-dev fonts-liberation2)
fi

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
