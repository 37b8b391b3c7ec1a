#pragma once
// Every screen-control type in one include, for scene builders that use most of them.

#include "platform/controls/action.h"
#include "platform/controls/animation.h"
#include "platform/controls/button.h"
#include "platform/controls/canvas.h"
#include "platform/controls/image.h"
#include "platform/controls/text.h"
#include "platform/controls/ui.h"
