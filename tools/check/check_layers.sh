#!/usr/bin/env bash
# Checks the arrows between the source folders, as the quoted #include lines
# draw them: every arrow must point down the layers, and the folders must
# not include each other round in a cycle; and that only an operating
# system's own folder asks which system it is built for. Prints every
# fault and exits 1 when there is one.
#
#   tools/check/check_layers.sh [SOURCE_ROOT [LAYERS]]
#
# SOURCE_ROOT is src by default, LAYERS the file of the layers' arrows,
# cmake/layers.txt by default: each line a folder and the folders it builds
# on directly. A folder may include what it builds on and, through that,
# everything below; CMake links the layers' libraries from the same file.
#
# An operating system's files stand in a folder of their own inside the
# folder they serve (process/posix, sdl/unix, sdl/x11): the build picks the
# one for its system, and only there may code ask which system it is built
# for.
# Wayland's headers (libwayland's and the protocols' generated ones) belong
# to platform/sdl/wayland alone; the Unix entry (platform/sdl/unix) reaches
# it through that folder's own header.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=${1:-src}
layers=${2:-cmake/layers.txt}

declare -A below=()  # folder -> the folders it builds on directly
while read -r folder rest; do
  if [ -z "$folder" ] || [[ $folder == \#* ]]; then continue; fi
  below[$folder]=$rest
done <"$layers"

# Everything a folder builds on, directly or through the folders below it.
reach() {
  local seen=" " queue=() more=() next
  read -ra queue <<<"${below[$1]}"
  while [ ${#queue[@]} -gt 0 ]; do
    next=${queue[0]}
    queue=("${queue[@]:1}")
    [[ $seen == *" $next "* ]] && continue
    seen+="$next "
    read -ra more <<<"${below[$next]-}"
    queue+=("${more[@]}")
  done
  printf '%s\n' $seen | sort | tr '\n' ' ' | sed 's/ $//'
}
declare -A may=()
for folder in "${!below[@]}"; do
  may[$folder]=$(reach "$folder")
done

# The folders of one operating system's files.
system_folder='/(posix|win32|unix|x11)$'

faults=0
declare -A arrows=()  # "from to" for every arrow between two folders
while IFS= read -r file; do
  from=$(dirname "${file#"$root"/}")
  if [ -z "${may[$from]+known}" ]; then
    echo "$file: the folder $from is no known layer (add it to $layers)"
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
