#!/usr/bin/env bash
# Maps a small file system (1 MiB of tmpfs) into the project's Wine prefix as
# drive S:, so that the installer's tests meet a real full disk:
# scripts/small-drive.sh up | down. Without the right to mount, "up" says so
# and leaves S: unmapped; the tests that need it are then skipped.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
mount_point=$BUILD_DIR/small-drive
drive=$WINEPREFIX/dosdevices/s:

case "${1:-up}" in
up)
  mkdir -p "$mount_point" "$WINEPREFIX/dosdevices"
  if ! mountpoint -q "$mount_point" &&
     ! mount -t tmpfs -o size=1m tmpfs "$mount_point" 2>/dev/null; then
    echo "small drive: cannot mount a tmpfs here; S: stays unmapped"
    exit 0
  fi
  find "$mount_point" -mindepth 1 -delete
  ln -sfn "$mount_point" "$drive"
  ;;
down)
  rm -f "$drive"
  mountpoint -q "$mount_point" && umount "$mount_point"
  ;;
esac
exit 0
