#pragma once
// A player's key in the library (store::PlayerKey, UTF-8): his club's id and
// his own, from the comparison shown. A player in the newer file is of its
// club; a leaver, of the older file's.

#include "core/comparison.h"
#include "core/overview.h"
#include "store/library.h"

#include <optional>

namespace squadlens::ui {

// The player of the chooser's entry `entry`; none out of range.
std::optional<store::PlayerKey> chooserKey(const Comparison &comparison, int entry);
// The player of overview row `row`.
store::PlayerKey overviewKey(const Overview &overview, int row);
// The player of pairing row `row`.
store::PlayerKey pairingKey(const Comparison &comparison, int row);

} // namespace squadlens::ui
