#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# appstreamcli's validation of the AppStream data the package installs, offline.
# Usage: metainfo.sh METAINFO_FILE
set -eu
if ! command -v appstreamcli >/dev/null 2>&1; then
    echo "SKIP: appstreamcli is not installed (package appstream; make test installs it)"
    exit 77
fi
appstreamcli validate --no-net --explain "$1"
