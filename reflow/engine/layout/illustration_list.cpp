/*
 * Keeps the placed figures in a map for lookup by element and lists them in order of placement, so
 * that the latest can be taken back.
 */
#include "reflow/engine/layout/illustration_list.h"

const ExistingIllustrationInfoRec* ExistingIllustrationListRec::Find(MoxObj object) const {
  const auto found = figures_.find(object);
  return found == figures_.end() ? nullptr : &found->second;
}

const ExistingIllustrationInfoRec& ExistingIllustrationListRec::Add(const ExistingIllustrationInfoRec& figure) {
  order_.push_back(figure.object);
  return figures_[figure.object] = figure;
}

// Takes back from the newest on; a `count` at or above the size changes nothing.
void ExistingIllustrationListRec::Truncate(size_t count) {
  for (; order_.size() > count; order_.pop_back()) figures_.erase(order_.back());
}
