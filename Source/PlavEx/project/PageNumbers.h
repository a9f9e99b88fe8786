#pragma once

/// The numbers that the pages of one list may take, both ends included.
struct NumberRange
{
    int first;
    int last;

    constexpr bool Contains(int number) const { return number >= first && number <= last; }
};

inline constexpr NumberRange kUserPageNumbers{1, 59999};
inline constexpr NumberRange kSystemPageNumbers{60001, 60999};
inline constexpr NumberRange kAlarmWindowNumbers{61001, 61999};
inline constexpr NumberRange kPrintWindowNumbers{62001, 62999};
/// System screens that are never shown: their parts run on the common screen.
inline constexpr NumberRange kHiddenScreenNumbers{65001, 65534};
/// Two system screens that lead to each other, and go into an image only when an action leads to one of them.
inline constexpr NumberRange kOnDemandScreenNumbers{60004, 60005};

/// A page that no list has numbered yet.
inline constexpr int kNoPageNumber = -1;
/// The user screen whose parts appear beneath those of every other user screen.
inline constexpr int kGlobalScreenNumber = 0;
/// The system screen whose parts run whatever the panel shows.
inline constexpr int kCommonScreenNumber = 65535;
