// OnPaint's body: the page shown is composed off-screen from its three state images and
// handed back as one picture; a minimised window shows only the icon.
#pragma once

#include <QImage>
#include <QRect>

#include "ui/SkinLayout.h"

class QIcon;
class QPainter;

// Composes the page in g_nCurPage into canvas (resized to g_nSkinWidth x g_nSkinHeight,
// RGB32). Images come from the skin image cache; a missing image leaves black.
void ComposeMainWindow(QImage& canvas, const SkinTables& tables);

// The minimised window: the icon centred in the client rectangle on an erased background.
void PaintMinimisedIcon(QPainter& painter, const QRect& client, const QIcon& icon);
