#!/usr/bin/env bash
# Builds everything and starts glshell. On first use it writes the Windows
# directory (~/.config/vey, or $VEY_WINDOWS_DIR) with a VEY.INI whose DLLDir
# names the build's library folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
bash scripts/setup.sh
win="${VEY_WINDOWS_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/vey}"
mkdir -p "$win"
if [ ! -f "$win/VEY.INI" ]; then
  printf '[Path]\r\nDLLDir=%s/\r\n' "$PWD/build/bin" > "$win/VEY.INI"
fi
exec build/bin/glshell
