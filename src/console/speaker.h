#pragma once

#include <deque>
#include <string_view>

#include "console/audio_out.h"
#include "console/music.h"

namespace torvak {

class Console;

// The PC speaker: a queue of up to 32 waiting tones that play one after another while the program
// goes on. Tone timing lives here, on the clock; the AudioOut only makes it audible.
class Speaker {
 public:
  static constexpr std::size_t kQueueCapacity = 32;
  static constexpr int kIllegalFunctionCall = 5;

  Speaker(Console& console, AudioOut& audio) : console_(console), audio_(audio) {}

  // Queues a tone of `ticks` clock ticks; returns 0, or the error number of an illegal call.
  // Waits only while the queue is full.
  [[nodiscard]] int sound(double freqHz, double ticks);
  // Queues a music string's notes. In foreground mode returns when the queue has drained.
  [[nodiscard]] int playMusic(std::string_view text);

  // Tones queued that have not started to sound yet.
  std::size_t waitingCount() const;
  // When the last queued tone ends.
  Cycles queueEnd() const { return queueEnd_; }
  const MusicState& musicState() const { return music_; }

 private:
  void enqueue(double freqHz, int soundUnits, int silenceUnits);
  void forgetStarted() const;

  Console& console_;
  AudioOut& audio_;
  MusicState music_;
  mutable std::deque<Cycles> waitingStarts_;
  Cycles queueEnd_ = 0;
};

}  // namespace torvak
