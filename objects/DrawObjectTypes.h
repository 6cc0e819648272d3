#pragma once

// The integer settings of a drawable object that select its behaviour. The
// enumerator names are the ones the Advanced Properties grid shows.

// Type: the kind of object.
enum DrawObjectType {
    OBJ_SQUARE = 0,
    OBJ_BEZIER = 1,
    OBJ_TEXT = 2,
    OBJ_BITMAPC = 3,
    OBJ_POLYNOME = 4,
};

// SubType of an OBJ_POLYNOME.
enum DrawObjectSubType {
    OBJ_PLAIN = 0,
    OBJ_POLYNOME_TEXT = 1,
};

// MixingMode: how the picture is composited onto what lies below. The values
// are those of the bitmap blend modes (imaging/BlendMode.h).
enum DrawObjectMixingMode {
    MODE_NORMAL = 0,
    MODE_MULTIPLY = 1,
    MODE_DIFFERENCE = 2,
    MODE_SCREEN = 3,
    MODE_OVERLAY = 4,
    MODE_DARKEN = 5,
    MODE_LIGHTEN = 6,
    MODE_HARDLIGHT = 7,
    MODE_SOFTLIGHT = 8,
    MODE_IFLIGHTER = 9,
    MODE_IFDARKER = 10,
    MODE_NEGATIVE = 11,
    MODE_TINT = 12,
    MODE_COLORIZE = 13,
};

// BevelType. Values 101..104 are not bevels: they mark objects made by the
// Copy/Change to Subpicture commands (subpicture number = value - 100).
enum DrawObjectBevelType {
    NOBEVEL = 0,
    SMOOTH = 1,
    FLAT = 2,
    FRAMED = 3,
    RANDNOISE = 4,
    SAUCER = 5,
    FRAME = 6,
    BEVEL_OUTLINE = 7,
    BEVEL_BUMP = 8,
    BEVEL_FEATHER = 9,
    SMOOTH_WARP = 10, // "SMOOTH+WARP"
    SMOOTH_HILITE = 11,
    BEVEL_3DBALL = 12,
    BEVEL_EXTRUDE = 13,
    BEVEL_EXTRUDEBAR = 14,
    BEVEL_MOTIONS = 15,
    BEVEL_BACKLIGHT = 16,
    BEVEL_BACKLIGHTZOOM = 17,
    BEVEL_BACKLIGHTOUTLN = 18,
    BEVEL_BACKLIGHTBLURRR = 19,
    BEVEL_LINEWASH = 20,
    BEVEL_SMOOTHH = 21,
    BEVEL_SMOOTHV = 22,
    BEVEL_TWIRL = 23,
    BEVEL_SUBPICTURE_MARK = 100,
};

// DropType: drop effects, lenses and special effects.
enum DrawObjectDropType {
    NO_EFFECT = 0,
    EFF_NORMALDROP = 1,
    EFF_SUNSHADOW = 2,
    EFF_GLOW = 3,
    EFF_HALO = 4,
    EFF_INSET = 5,
    EFF_CUTOUT = 6,
    EFF_INSETCUTOUT = 7,
    EFF_KNOCKOUT = 8,
    EFF_DROPGRAD = 9,
    EFF_SPARKLE = 10,
    EFF_MAGNIF = 11,
    EFF_MAGNIFCON = 12,
    EFF_MAGNIFREV = 13,
    EFF_RIPPLE = 14,
    EFF_MINIFYING = 15,
    EFF_SPECIALLENS = 16,
    EFF_BORDERLENS = 17,
    EFF_BORDERLENSREV = 18,
    EFF_DEFOCUS = 19,
    EFF_LENSFLARE = 20,
    EFF_XRAY = 21,
    EFF_HAZE = 40,
};

// NPRPaperMode: how the paint-style paper is blended.
enum DrawObjectPaperMode {
    COLORWASH = 0,
    TEMPERA = 1,
    WATERCOLOR = 2,
    ACRYLIC = 3,
    CHALK = 4,
    OIL = 5,
    GOUACHE = 6,
    PENCIL = 7,
    SMEARPENCIL = 8,
    PENCILCOL = 9,
    SMEARPENCILCOL = 10,
    DARKEN = 11,
    HARDLIGHT = 12,
    SOFTLIGHT = 13,
    OVERLAY = 14,
    DESATURATE = 15,
    COLOREDINK = 16,
};
