// The font descriptor the organizer and the formatters hand to the output layer.
#pragma once

#include <cstdint>

// Height is positive (the created font's character height is minus it); width 0 takes the
// face's default. Weight code: 0 normal, 1 thin, 2 bold, 3 heavy. Italic, underline and
// strike-out use their low bytes. Direction code: 0 upright, 1 270, 2 180, 3 90 degrees.
// A null face means "Times New Roman".
struct FONT {
  const char* face;  // null: "Times New Roman"
  int16_t height;
  int16_t width;
  int16_t weight;
  int16_t italic;
  int16_t underline;
  int16_t strikeOut;
  int16_t direction;
};
