// SPDX-License-Identifier: GPL-2.0-or-later
// Page-sized pictures (skin images, the composed canvas) in memory the kernel may back
// with 2 MB pages. Writing a fresh page-sized picture touches hundreds of 4 KB pages, and
// each first touch is a fault; in a virtual machine those faults and the page walks
// behind them cost several times the decoding itself. Where the kernel offers no large
// pages the memory is ordinary.
#pragma once

#include <QImage>
#include <QSize>

// An RGB32 picture of size, contents undefined; a null image when size is empty.
QImage NewPageImage(QSize size);
