#include "device/hid/DeviceNotifier.h"

DeviceNotifier::DeviceNotifier(QObject* parent) : QObject(parent) {}

DeviceNotifier::~DeviceNotifier() = default;
