#pragma once

class CEaseProfile;

// Easing ids of a keyframe: the shape of the segment that ends at it.
enum EasingId {
    EASE_LINEAR = 0,
    EASE_JUMP = 1, // holds the start value and starts a new motion segment
    EASE_QUAD_IN = 2,
    EASE_CUBIC_INOUT = 19,
    EASE_CUSTOM = 100, // the keyframe's own profile
};

// The value between a and b at fraction t (0..1). Ids 2..19 are the classic
// quadratic, exponential, elastic, bounce, back and cubic curves; unknown ids
// hold a. The profile is read only for EASE_CUSTOM and may be null.
double Ease(int easing, double a, double b, double t, const CEaseProfile* profile);

// The same for ints, truncated towards zero (kept within the int range).
int EaseInt(int easing, int a, int b, double t, const CEaseProfile* profile);

// Packed colours 0x00BBGGRR, eased byte by byte; the top byte is dropped
// unless both colours are the same.
int EaseColor(int easing, int a, int b, double t, const CEaseProfile* profile);
