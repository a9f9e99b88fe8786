#pragma once

// The registers through which input parts and keypads talk to each other.

#include "Content/kit/Actions.h"

namespace content {

namespace psb {

/// Set while a number input waits for the operator.
constexpr int kNumberEntry = 201;
/// Set while the text keyboard shows its capitals.
constexpr int kKeyboardShift = 202;

} // namespace psb

namespace psw {

/// The limits of the waiting number input, as texts.
constexpr int kUpperLimitText = 112;
constexpr int kLowerLimitText = 120;
constexpr int kLimitTextWords = 8;
/// What has been typed so far into a number, which the panel writes itself.
constexpr int kEcho = 420;
constexpr int kEchoWords = 19;
/// What has been typed so far into a text, which its input writes: apart from the number's, so that a number pad on
/// the same screen shows only numbers. Below 256 like the limits, so that the editor counts it among the system's
/// registers and doesn't label the input with it.
constexpr int kTextEcho = 140;

} // namespace psw

constexpr int kTextKeyboard = 60007;

} // namespace content
