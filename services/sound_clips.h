#pragma once

#include <memory>

#include "engine/audio.h"

// The game's sound effects, synthesised in code so the project ships no
// recorded sound. Each clip is 44.1 kHz mono, well inside -1..1, and starts
// and ends on silence so a source cut off mid-clip never pops. Each function
// builds its clip once and hands out the same shared copy afterwards.
namespace quartet::sounds {

inline constexpr int kSampleRate = 44100;

// Button click: a short bright tap.
std::shared_ptr<const engine::AudioClip> click();
// Pause and continue: a softer falling two-note click.
std::shared_ptr<const engine::AudioClip> pauseClick();
// One warning beep of the last ten seconds of the countdown.
std::shared_ptr<const engine::AudioClip> countdownBeep();
// A held ball carried over a new cell: a small rising plop.
std::shared_ptr<const engine::AudioClip> cellCue();
// One step of the time roulette: a dry wooden tick.
std::shared_ptr<const engine::AudioClip> rouletteTick();
// A group of the board has come to meet its rule: a soft rising chime.
std::shared_ptr<const engine::AudioClip> groupChime();

// Every clip above made now, so that no cue later waits for its synthesis
// (a page calls it once its first picture is up).
void makeAll();

// How loud a clip is heard, in dB of full scale: the root mean square of
// its loudest 30 ms. Every clip above is made equally loud by this measure.
float loudnessDb(const engine::AudioClip& clip);

}  // namespace quartet::sounds
