#pragma once
// Resource ids of the canvas view's context menus (ViewMenus.rc).

#define IDR_OBJECT_CONTEXT_MENU 107
#define IDR_TEXTURE_CONTEXT_MENU 188
#define IDR_PERSPECTIVE_CONTEXT_MENU 189
#define IDR_NODE_CONTEXT_MENU 382
#define IDR_FRAME_ANIMATION_CONTEXT_MENU 747
