#pragma once

// The internal registers that the runtime itself reads or writes.

namespace kestrum::psb {

constexpr int kScreenChanged = 2;
constexpr int kClock100Ms = 3;
constexpr int kClock1S = 4;
constexpr int kClock500Ms = 6;
constexpr int kCommunicationFailed = 15;
constexpr int kBackgroundRun = 16;
constexpr int kFreshMemory = 30;
constexpr int kFirstPass = 31;
constexpr int kFirstAccessLevel = 60;

} // namespace kestrum::psb

namespace kestrum::psw {

constexpr int kStartScreen = 0;
constexpr int kCurrentScreen = 1;
constexpr int kPreviousScreen = 2;
constexpr int kLcdSize = 20;
constexpr int kClock = 30; ///< Year, month, day, hour, minute, second and weekday, in BCD.
constexpr int kClockWords = 7;
constexpr int kCameraPanX = 180;
constexpr int kCameraPanY = 181;
constexpr int kCameraZoom = 182;
constexpr int kInputEcho = 420;
constexpr int kInputEchoWords = 19;

} // namespace kestrum::psw

namespace kestrum::pfw {

constexpr int kStartScreen = 1;
constexpr int kPsbSize = 15;
constexpr int kPswSize = 17;
constexpr int kPasswords = 60;
constexpr int kPasswordCount = 9;
constexpr int kLanguage = 101;
constexpr int kCameraFormat = 128;
constexpr int kSystemWords = 256;

} // namespace kestrum::pfw
