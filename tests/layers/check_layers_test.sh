#!/usr/bin/env bash
# The layer check over small trees: a tree that keeps the rule passes; an upward include, an
# include between peers, a wrapped library above the platform line and a folder in no layer each
# fail, and so do the same faults between the platform's floors and between the ranked rooms of
# core; the message names the file and the line.
set -u
check=${1:?usage: check_layers_test.sh path/to/check-layers}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0

# make_tree DIR: a small tree that keeps the rule.
make_tree() {
  mkdir -p "$1"/src/{platform/base,platform/runtime,platform/controls,engine,shell,menus,core}
  printf '#pragma once\n#include <vector>\n#include <SDL2/SDL.h>\n#include "platform/base/geometry.h"\n' >"$1/src/platform/runtime/window.h"
  printf '#pragma once\n' >"$1/src/platform/base/geometry.h"
  printf '#include "platform/runtime/window.h"\n' >"$1/src/platform/controls/button.cpp"
  printf '#pragma once\n#include "platform/runtime/window.h"\n#include "engine/frame.h"\n' >"$1/src/engine/frame.h"
  printf '#include "engine/frame.h"\n#include "platform/runtime/window.h"\n' >"$1/src/shell/main.cpp"
  printf '#include "engine/frame.h"\n' >"$1/src/menus/menu.cpp"
  printf '#include "platform/runtime/window.h"\n' >"$1/src/core/app.cpp"
  printf '#pragma once\n' >"$1/src/core/SessionLog.h"
  printf '#include "core/FailureBox.h"\n#include "core/SessionLog.h"\n' >"$1/src/core/FailureBox.cpp"
  printf '#include "core/FailureBox.h"\n#include "core/Globals.h"\n' >"$1/src/core/CStudioApp.cpp"
}

# expect NAME RC PATTERN: runs the check on $tmp/NAME; its exit code must be RC and its output
# must contain PATTERN.
expect() {
  local out rc
  out=$("$check" "$tmp/$1" 2>&1); rc=$?
  if [ "$rc" -ne "$2" ] || [[ "$out" != *"$3"* ]]; then
    echo "FAIL $1: exit $rc (want $2), output:"; echo "$out"; echo "(wanted: $3)"
    failures=$((failures + 1))
  else
    echo "ok   $1"
  fi
}

make_tree "$tmp/clean"
expect clean 0 "every include goes down"

make_tree "$tmp/upward"
printf '// the window\n#include <string>\n#include "engine/frame.h"\n' >"$tmp/upward/src/platform/runtime/window.cpp"
expect upward 1 "src/platform/runtime/window.cpp:3: platform includes engine (a higher layer)"

make_tree "$tmp/peer"
printf '#include "engine/frame.h"\n  #  include "menus/menu.h"\n' >>"$tmp/peer/src/shell/main.cpp"
expect peer 1 "src/shell/main.cpp:4: shell includes menus (a peer layer)"

make_tree "$tmp/wrapped"
printf '#include "platform/runtime/window.h"\n#include <SDL2/SDL_events.h>\n' >"$tmp/wrapped/src/core/events.cpp"
expect wrapped 1 "src/core/events.cpp:2: core is above the platform line"

make_tree "$tmp/unknown"
mkdir -p "$tmp/unknown/src/extras"
printf '#include "platform/runtime/window.h"\n' >"$tmp/unknown/src/extras/x.cpp"
expect unknown 1 "src/extras: a folder that is in no layer"

make_tree "$tmp/floor_up"
printf '#include "platform/controls/button.h"\n' >>"$tmp/floor_up/src/platform/base/geometry.h"
expect floor_up 1 "src/platform/base/geometry.h:2: platform/base includes platform/controls (a higher floor)"

make_tree "$tmp/floor_peer"
mkdir -p "$tmp/floor_peer/src/platform/backend"
printf '#include "platform/controls/button.h"\n' >"$tmp/floor_peer/src/platform/backend/sdl.cpp"
expect floor_peer 1 "src/platform/backend/sdl.cpp:1: platform/backend includes platform/controls (a peer floor)"

make_tree "$tmp/floorless"
printf '#include "platform/base/geometry.h"\n' >"$tmp/floorless/src/platform/loose.cpp"
expect floorless 1 "src/platform/loose.cpp: a platform file outside the floors"

make_tree "$tmp/room_up"
printf '#pragma once\n#include <string>\n#include "core/Globals.h"\n' >>"$tmp/room_up/src/core/SessionLog.h"
expect room_up 1 "src/core/SessionLog.h:4: core room SessionLog includes Globals (a higher room)"

make_tree "$tmp/room_above"
printf '#include "core/CStudioApp.h"\n' >>"$tmp/room_above/src/core/FailureBox.cpp"
expect room_above 1 "src/core/FailureBox.cpp:3: core room FailureBox includes CStudioApp (a higher room)"

[ $failures -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
