#pragma once
#include "platform/classlib/classlib.h"

#include <span>

class CDrawObject;

// One field of a drawable object (or a few that only move together) and the
// copies that take it. The functions work on that field alone.
struct ObjectField
{
    enum Use : unsigned {
        kRecord = 1, // stored in the object record
        kCopy = 2, // taken by CDrawObject::CopyFrom
        kAttribute = 4, // taken by CDrawObject::CopyAttributes
        // Taken by CopyAttributes only when asked for the liquify map and the
        // source has one.
        kAttributeWithMap = 8,
        kDefault = 16, // part of the look a clicked style leaves for new objects
    };
    static constexpr int kNoTab = -1;

    // The member's name, or the names of the members moved together, space
    // separated.
    const wchar_t* names;
    // The style tab (CStyleFields) whose style files carry the field, or kNoTab.
    int tab;
    unsigned uses;
    // Null for working fields that nothing copies and nothing compares.
    void (*copy)(CDrawObject& target, const CDrawObject& source);
    bool (*same)(const CDrawObject& a, const CDrawObject& b);
    // Gives the field a value unlike its present one, so that each copy can be
    // checked field by field.
    void (*change)(CDrawObject& object);
};

// The one list of a drawable object's fields, grouped by style tab, from
// which every copy of fields between objects is made.
class CObjectFields
{
public:
    static std::span<const ObjectField> All();
    // Every field with any of the given uses, from source into target.
    static void Copy(CDrawObject& target, const CDrawObject& source, unsigned uses);
    // The fields of one style tab; nothing for a tab without fields.
    static void CopyTab(CDrawObject& target, const CDrawObject& source, int tab);

private:
    // The liquify map is moved through the object's own copy, which sizes it.
    static void CopyLiquifyMap(CDrawObject& target, const CDrawObject& source);
    static bool SameLiquifyMap(const CDrawObject& a, const CDrawObject& b);
    static void ChangeLiquifyMap(CDrawObject& object);
};
