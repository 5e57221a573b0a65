#pragma once

// Compiled into the collection tests only while the presenter's own source is missing from the tree:
// the item's id, which the grid reads, and an empty query.
#include "screens/collection/unit_collection_presenter.h"

namespace Pelloran::Screens::Collection {

std::string UnitCollectionItemViewModel::UnitId() const { return Definition ? Definition->Id() : std::string(); }

UnitCollectionItems UnitCollectionPresenter::Query(UnitCollectionFilter, UnitCollectionSort) const { return {}; }

} // namespace Pelloran::Screens::Collection
