// OnPaint's body: the page shown is composed off-screen from its three state images and
// handed back as one picture; a minimised window shows only the icon.
#pragma once

#include <QImage>
#include <QRect>

#include "ui/SkinLayout.h"

class QIcon;
class QPainter;

class PageCanvas;

// Composes the page in g_nCurPage on canvas (g_nSkinWidth x g_nSkinHeight, RGB32) and
// returns the picture. Images come from the skin image cache; a missing image leaves
// black.
const QImage& ComposeMainWindow(PageCanvas& canvas, const SkinTables& tables);

// The minimised window: the icon centred in the client rectangle on an erased background.
void PaintMinimisedIcon(QPainter& painter, const QRect& client, const QIcon& icon);
