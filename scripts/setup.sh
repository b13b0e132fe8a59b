#!/usr/bin/env bash
# Installs the Debian packages the program and its tests need (only those that
# are missing), then configures and builds into build/ (or $BUILD_DIR): the
# targets named as arguments (the program: geometrie), or everything.
# GEOMETRIE_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ pkg-config          # the build
  qt6-base-dev libx11-dev fonts-dejavu-core  # the windows (X11: detectable key auto-repeat)
  libopenal-dev                             # the sound
  libespeak-ng-dev espeak-ng-data           # the voice engine
  libspeechd-dev speech-dispatcher speech-dispatcher-espeak-ng  # the system voice
  libbrlapi-dev brltty                      # the Braille display (BRLTTY; its virtual driver in the tests)
  libgtest-dev libgmock-dev                 # the tests
  xvfb xauth xdotool                        # trying the windows without a display (and the end-to-end tests)
  openbox x11-utils x11-xserver-utils       # a window manager, as users have, and its readiness (xprop)
  pulseaudio pulseaudio-utils               # a sound server, as desktops have (a test records its monitor)
  dbus at-spi2-core python3-pyatspi         # what a screen reader hears, through AT-SPI (a test)
  orca                                      # the screen reader users run (a test beside it)
  locales                                   # a Czech locale of the tests' own (localedef)
  desktop-file-utils appstream              # checking the menu entry and the metainfo of the install
)
scripts/install-missing.sh "${packages[@]}"

build_dir=${BUILD_DIR:-build}
sanitize=OFF
[ "${GEOMETRIE_SANITIZE:-0}" = 1 ] && sanitize=ON
cmake -S . -B "$build_dir" -G Ninja -DGEOMETRIE_SANITIZE=$sanitize
if (($#)); then
  cmake --build "$build_dir" --target "$@"
else
  cmake --build "$build_dir"
fi
