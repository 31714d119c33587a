// SPDX-License-Identifier: GPL-2.0-or-later
#include "device/hid/DeviceNotifier.h"

// Construction only hands the parent to QObject, which then owns the notifier.
DeviceNotifier::DeviceNotifier(QObject* parent) : QObject(parent) {}

DeviceNotifier::~DeviceNotifier() = default;
