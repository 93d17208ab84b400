// tonegen OUTPUT.wav [click]: a short two-note chime (16-bit mono PCM at 22050 Hz) with soft
// edges, the sound of the program's messages; with "click", the short tick of a button.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Note {
  double hertz;
  double seconds;
};
constexpr Note kNotes[] = {{880.0, 0.09}, {1318.5, 0.14}};
constexpr Note kClick[] = {{2093.0, 0.025}};
constexpr double kVolume = 0.35;
constexpr double kEdgeSeconds = 0.008;

void Append(std::vector<int16_t>& samples, const Note& note) {
  // The fraction is cut off: 0.09 s at 22050 Hz is 1984.5, so 1984 samples, and the 0.008 s edge
  // is 176.
  const int count = static_cast<int>(note.seconds * kRate);
  const int edge = static_cast<int>(kEdgeSeconds * kRate);
  for (int i = 0; i < count; i++) {
    // The decay runs from 1 down to about 0.05 at the note's end. The two ramps below bring the
    // first sample to zero and scale the last by 1/176, since a sudden start or stop would be
    // heard as a click.
    double envelope = std::exp(-3.0 * i / count);
    if (i < edge) envelope *= static_cast<double>(i) / edge;
    if (count - i < edge) envelope *= static_cast<double>(count - i) / edge;
    double value = kVolume * envelope * std::sin(2.0 * kPi * note.hertz * i / kRate);
    // The value stays within 0.35 * 32767, about 11468, so the cast to 16 bits cannot overflow.
    samples.push_back(static_cast<int16_t>(std::lround(value * 32767.0)));
  }
}

// Writes the low byte first, as WAV requires, whatever the byte order of the machine.
void Put16(std::FILE* file, uint16_t value) {
  const unsigned char bytes[2] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8)};
  std::fwrite(bytes, 1, 2, file);
}

void Put32(std::FILE* file, uint32_t value) {
  Put16(file, static_cast<uint16_t>(value));
  Put16(file, static_cast<uint16_t>(value >> 16));
}

}  // namespace

int main(int argc, char** argv) {
  const bool click = argc == 3 && std::string(argv[2]) == "click";
  if (argc != 2 && !click) {
    std::fprintf(stderr, "usage: %s OUTPUT.wav [click]\n", argv[0]);
    return 2;
  }
  std::vector<int16_t> samples;
  if (click) {
    for (const Note& note : kClick) Append(samples, note);
  } else {
    for (const Note& note : kNotes) Append(samples, note);
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, file);
  // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
  // for the data header make 36. The click's 551 samples give 1102 data bytes and 1138 here.
  Put32(file, 36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  Put32(file, 16);
  Put16(file, 1);  // PCM
  Put16(file, 1);  // mono
  Put32(file, kRate);
  Put32(file, kRate * 2);
  Put16(file, 2);
  Put16(file, 16);
  std::fwrite("data", 1, 4, file);
  Put32(file, dataBytes);
  for (int16_t sample : samples) Put16(file, static_cast<uint16_t>(sample));
  bool ok = std::fclose(file) == 0;
  return ok ? 0 : 1;
}
