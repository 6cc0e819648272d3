#pragma once
#include <initializer_list>
#include <vector>

#include "document/CObjectTrack.h"

// The frames of a lane in lane order.
inline std::vector<int> Frames(const CObjectTrack& track, int lane)
{
    std::vector<int> frames;
    for (int i = 0; i < track.GetKeyframeCount(lane); ++i)
        frames.push_back(track.GetKeyframe(i, lane)->Frame);
    return frames;
}

// Appends keyframes to a lane as given, unsorted, each with X = its frame.
inline void PutKeys(CObjectTrack& track, int lane, std::initializer_list<int> frames)
{
    for (int f : frames) {
        CKeyFR* key = new CKeyFR;
        key->Lane = lane;
        key->Frame = f;
        key->X = f;
        track.GetLane(lane).Add(key);
    }
}
