# SPDX-License-Identifier: GPL-2.0-or-later
# Where udev runs (not in a chroot or a container build), reload its rules and replay the
# ORBAX mouse's hidraw nodes through them, so the access the rule gives (or gave) follows
# at once instead of at the next replug. Never fails: the package works without it.
refresh_orbax_udev() {
    [ -S /run/udev/control ] || return 0
    command -v udevadm >/dev/null 2>&1 || return 0
    udevadm control --reload-rules || return 0
    for node in /sys/class/hidraw/hidraw*; do
        [ -r "$node/device/uevent" ] || continue
        # HID_ID is bus:vendor:product; USB and Bluetooth alike.
        if grep -qi '^HID_ID=[0-9a-f]*:0000@ORBAX_VENDOR_ID@:0000@ORBAX_PRODUCT_ID@$' "$node/device/uevent"; then
            udevadm trigger --action=change "$node" || true
        fi
    done
    return 0
}
