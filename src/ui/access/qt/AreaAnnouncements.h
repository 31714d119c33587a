// SPDX-License-Identifier: GPL-2.0-or-later
// Telling screen readers what changed in a skinned window: the focus moved to an area,
// an area's state or name changed, or the set of areas changed (a page switch).
#pragma once

#include <QAccessible>

#include "ui/access/AreaChanges.h"

class QWidget;

void AnnounceAreaFocus(QWidget& window, int id);
void AnnounceAreaState(QWidget& window, int id, const QAccessible::State& changed);
void AnnounceAreaName(QWidget& window, int id);
void AnnounceAreasChanged(QWidget& window);

// All of changes: the tree first, then names, then states.
void AnnounceAreaChanges(QWidget& window, const AreaChanges& changes);
