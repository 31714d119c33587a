// SPDX-License-Identifier: GPL-2.0-or-later
// OnPaint's body: the page shown is composed off-screen from its three state images and
// handed back as one picture; a minimised window shows only the icon.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

#include "ui/skin/SkinLayout.h"

class QIcon;
class QPainter;

class PageCanvas;

// Composes the page in g_nCurPage on canvas (g_nSkinWidth x g_nSkinHeight, RGB32) and
// returns the picture. Images come from the skin image cache; a missing image leaves
// black. ruledProfile: the profile an application's rule put on the mouse, 0 for none.
const QImage& ComposeMainWindow(PageCanvas& canvas, const SkinTables& tables, int ruledProfile = 0);

// Lays out the texts of the page in g_nCurPage ahead of its paint (see LayOutCaptions).
void LayOutMainWindowTexts(PageCanvas& canvas, const SkinTables& tables);

// The normal, over and down image of a page (the main page's for a page out of range).
std::vector<QString> PageImageNames(int page);

// The skin images a start needs before its first frame, in the order it needs them:
// the window's mask, then (when the window is shown) the first page's three.
std::vector<QString> StartUpImages(bool shown);

// The minimised window: the icon centred in the client rectangle on an erased background.
void PaintMinimisedIcon(QPainter& painter, const QRect& client, const QIcon& icon);
