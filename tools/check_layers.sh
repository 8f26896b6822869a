#!/usr/bin/env bash
# Checks the arrows between the source folders, as the quoted #include lines
# draw them: every arrow must point down the layers, and the folders must
# not include each other round in a cycle; and that only an operating
# system's own folder asks which system it is built for. Prints every
# fault and exits 1 when there is one.
#
#   tools/check_layers.sh [SOURCE_ROOT]     (default: src)
#
# The layers, each with the folders it may include besides itself:
#   app -> game -> draw -> platform; inside the platform the console sits
#   on the graphics, both on the display, the text (fonts and code page)
#   and the process, and platform/ itself (the one reset of their state)
#   on all of them. The window backends platform/sdl and platform/web sit
#   on the display and the text, beside each other and below nothing; all
#   may use vocabulary, which includes nothing of the project.
#
# An operating system's files stand in a folder of their own inside the
# folder they serve (process/posix, sdl/x11): the build picks the one for
# its system, and only there may code ask which system it is built for.
# Wayland's headers (libwayland's and the protocols' generated ones) belong
# to platform/sdl/wayland alone; the X11 folder reaches it through that
# folder's own header.
set -euo pipefail
cd "$(dirname "$0")/.."
root=${1:-src}

platform="platform platform/console platform/graphics platform/display platform/text platform/process"
declare -A may=(
  [vocabulary]=""
  [platform/text]="vocabulary"
  [platform/process]="vocabulary"
  [platform/process/posix]="platform/process vocabulary"
  [platform/process/win32]="platform/process vocabulary"
  [platform/display]="platform/text vocabulary"
  [platform/graphics]="platform/display platform/text platform/process vocabulary"
  [platform/console]="platform/graphics platform/display platform/text platform/process vocabulary"
  [platform]="platform/console platform/graphics platform/display platform/text platform/process vocabulary"
  [platform/sdl]="platform/display platform/text vocabulary"
  [platform/sdl/x11]="platform/sdl platform/sdl/wayland platform/display platform/text vocabulary"
  [platform/sdl/wayland]="platform/sdl platform/display platform/text vocabulary"
  [platform/sdl/wayland/egl_stand_in]=""
  [platform/sdl/win32]="platform/sdl platform/display platform/text vocabulary"
  [platform/web]="platform/display platform/text vocabulary"
  [draw]="$platform vocabulary"
  [game]="draw $platform vocabulary"
  [app]="game draw $platform vocabulary"
)
# The folders of one operating system's files.
system_folder='/(posix|win32|x11)$'

faults=0
declare -A arrows=()  # "from to" for every arrow between two folders
while IFS= read -r file; do
  from=$(dirname "${file#"$root"/}")
  if [ -z "${may[$from]+known}" ]; then
    echo "$file: the folder $from is no known layer (add it to tools/check_layers.sh)"
    faults=1
    continue
  fi
  if ! [[ $from =~ $system_folder ]]; then
    while IFS= read -r line; do
      echo "$file:${line%%:*}: asks which system it is built for (such code goes into a folder of the system's own files)"
      faults=1
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*(if|elif|ifdef|ifndef).*(_WIN32|_WIN64|__linux__|__unix__|__APPLE__|__EMSCRIPTEN__)' "$file" || true)
  fi
  if [ "$from" != platform/sdl/wayland ]; then
    while IFS= read -r line; do
      echo "$file:${line%%:*}: includes a Wayland header, which only platform/sdl/wayland may"
      faults=1
    done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](wayland-[^>"]*|[^>"]*-client-protocol)\.h[>"]' "$file" || true)
  fi
  while IFS= read -r target; do
    [[ $target == */* ]] || continue  # a header beside the file
    to=$(dirname "$target")
    [ "$to" = "$from" ] && continue
    arrows["$from $to"]=1
    if [[ " ${may[$from]} " != *" $to "* ]]; then
      echo "$file: includes $target, but $from may include only: ${may[$from]:-nothing of the project}"
      faults=1
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) | sort)

# A cycle: take away, again and again, every folder that no arrow leaves
# for a folder still there, or that no arrow from one reaches; whatever
# remains lies on a cycle.
declare -A left=()
for arrow in "${!arrows[@]}"; do
  read -r from to <<<"$arrow"
  left[$from]=1
  left[$to]=1
done
changed=1
while [ "$changed" -eq 1 ]; do
  changed=0
  for folder in "${!left[@]}"; do
    out=0
    in=0
    for arrow in "${!arrows[@]}"; do
      read -r from to <<<"$arrow"
      [ "$from" = "$folder" ] && [ -n "${left[$to]+there}" ] && out=1
      [ "$to" = "$folder" ] && [ -n "${left[$from]+there}" ] && in=1
    done
    if [ "$out" -eq 0 ] || [ "$in" -eq 0 ]; then
      unset "left[$folder]"
      changed=1
    fi
  done
done
if [ ${#left[@]} -gt 0 ]; then
  echo "folders that include each other round in a cycle: $(printf '%s\n' "${!left[@]}" | sort | tr '\n' ' ')"
  faults=1
fi

if [ "$faults" -ne 0 ]; then
  echo "check_layers: $root has includes against the layers" >&2
  exit 1
fi
echo "check_layers: every include in $root points down the layers"
