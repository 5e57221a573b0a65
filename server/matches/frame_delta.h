#pragma once

#include <string>

#include "core/records/match_snapshot.h"

namespace Pelloran::Server::Matches {

// The versus snapshot written straight from the records into a kept buffer, whole or as the change
// from an earlier one, so that a tick builds no JSON tree. The change is JSON of its own form, which
// the device applies to the tree of the earlier snapshot (see ApplyFrameChange on the device):
// - an object names only the fields that changed; a field holding a record or a list carries the
//   change of that value, any other field its new value;
// - a list's change is an object: "S" the items dropped from its front, "N" its new length, and
//   under each index ("0", "1", ...) the change of that item, or the whole item where none was;
// - anything else replaces the value it stands for.
// Both append compact JSON to out. WriteSnapshotChange writes nothing and answers false when nothing
// changed.
void WriteSnapshot(const Core::Records::MatchSnapshot& snapshot, std::string& out);
bool WriteSnapshotChange(const Core::Records::MatchSnapshot& before, const Core::Records::MatchSnapshot& now,
                         std::string& out);

} // namespace Pelloran::Server::Matches
