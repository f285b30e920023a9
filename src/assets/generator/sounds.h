#pragma once

#include <vector>

namespace plumora::assetgen {

// The three sounds as samples in [-1, 1], at the lengths the catalogue gives.
std::vector<double> SynthesizeEndOfRound();  // "koniec": 13256 frames at 22050 Hz
std::vector<double> SynthesizeBite();        // "zdech": 4649 frames at 22050 Hz
std::vector<double> SynthesizeKnock();       // "stuk": 287 frames at 11025 Hz

}  // namespace plumora::assetgen
