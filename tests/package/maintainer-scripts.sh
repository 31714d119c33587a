#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# The generated postinst and postrm: valid sh, and every action the package manager runs
# them with ends with 0 whether or not udev runs here. A udevadm that fails stands in for
# the real one, so the check never touches this machine's devices.
# Usage: maintainer-scripts.sh FOLDER_WITH_POSTINST_AND_POSTRM
set -eu
folder=$1
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT
printf '#!/bin/sh\necho "udevadm $*" >> "%s/calls"\nexit 1\n' "$fake" > "$fake/udevadm"
chmod +x "$fake/udevadm"
status=0
for run in "postinst configure" "postinst abort-upgrade 1.0.0" "postrm remove" "postrm purge" \
           "postrm upgrade 1.0.0"; do
    set -- $run
    script=$folder/$1
    shift
    sh -n "$script"
    if ! PATH="$fake:$PATH" sh "$script" "$@"; then
        echo "FAIL: $run exits non-zero"
        status=1
    fi
done
[ -f "$fake/calls" ] && cat "$fake/calls"
exit $status
