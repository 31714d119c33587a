// SPDX-License-Identifier: GPL-2.0-or-later
// Previews for people looking at the skin: each page composed the way the window
// composes it (state copies from the over and down images, DPI bars, captions).
#pragma once

#include <QString>

bool WritePreviews(const QString& skinDir, const QString& outDir, QString* error);
