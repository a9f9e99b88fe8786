#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class CDownContext;
class CUnit;
enum class PartKind : uint16_t;

/// Trend and event parts keep their samples in a ring in the panel's own registers, which an attached part fills. For
/// those that leave its place to the editor, this hands out the next free registers of the context, in `part` and all
/// units below it. Answers whether anything moved.
bool SetSaveObjects(CUnit& part, CDownContext& context);
/// The words that SetSaveObjects hands out in the area (kObjectPsw or kObjectPfw) to the rings of `part`, the units
/// below it and their attached parts; `besides`, when it is among them, and the units below it left out.
int64_t PlacedRingWords(const CUnit& part, uint8_t area, const CUnit* besides = nullptr);

/// A ring of records that a part keeps where its sheet put it, in PSW or PFW: its first word and the word after its
/// last, and what moves it, with every part that reads or writes it, to another first word in its area.
struct FixedRing
{
    uint8_t area;
    int64_t from;
    int64_t to;
    std::function<void(int64_t)> moveTo;
};

/// Whether a part of the kind may keep a ring of its own, which its sheet or the download places.
bool KeepsRing(PartKind kind);

/// The rings of `part` and of the units below it that the download leaves where they are, of every kind: samplers,
/// sample exports, time, real and history trends, picked XY curves and history event lists.
std::vector<FixedRing> FixedRings(CUnit& part);

/// Notes where the pointers and the first record of each ring of `part` and of the units below it are now; the answer
/// puts those registers back there. Whatever moves the other registers of a part, its rings stay whole: their bases and
/// the constants that their parts compare and write, which only a ring's move changes, still meet their pointers.
std::function<void()> KeepRingRegisters(CUnit& part);

/// The words, first and after the last, of every ring that `part`, the units below it and its attached parts keep in
/// the panel, whether the sheet or the download places it. The records that an extended grid picks are its device's.
std::vector<std::pair<int64_t, int64_t>> RingWords(CUnit& part);

/// Event exports name a history's ring by its register: those whose ring the download placed elsewhere (after
/// SetSaveObjects of every page) now name its new place. Answers whether any moved.
bool FollowMovedHistories(CUnit& part, const CDownContext& context);
