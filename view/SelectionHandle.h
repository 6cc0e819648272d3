#pragma once

// The handle numbers the canvas view's handle hit test returns and the
// selector keeps in m_hotHandle and m_pressedHandle: the selection frame's
// corners and edge middles, the marks shown while the selection moves, the
// paint layer's two slider boxes and the effects' extra handles.
enum SelectionHandle : int {
    kNoHandle = 0,
    kHandleTopLeft = 1,
    kHandleBottomLeft = 2,
    kHandleBottomRight = 3,
    kHandleTopRight = 4,
    kHandleTopMiddle = 5,
    kHandleRightMiddle = 6,
    kHandleBottomMiddle = 7,
    kHandleLeftMiddle = 8,
    kHandleMoving = 9, // the selection is being moved
    kHandleMovingLocked = 10, // ... with one of its axes locked
    kHandleSharpen = 11, // the paint layer's first box: the sharpen slider
    kHandleLamp = 12, // shows the lamp cursor; laid out by no overlay
    kHandleDetail = 13, // its second box: the detail slider
    kHandleExtra0 = 14, // 14 to 17: the lens and gradient handles
    kHandleExtra1 = 15,
    kHandleExtra2 = 16,
    kHandleExtra3 = 17,

    // A rays effect (sparkle or lens flare) uses the frame's numbers for its
    // own handles.
    kRaysSizeAngle = 8,
    kRaysCount = 2,
    kRaysBlur = 3,
    kRaysIntensity = 4,

    // So does the skew tool: the offsets of the top, right, bottom and left.
    kSkewTop = 1,
    kSkewRight = 2,
    kSkewBottom = 3,
    kSkewLeft = 4,
};
