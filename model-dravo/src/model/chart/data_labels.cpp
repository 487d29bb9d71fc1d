/*
 * Decides whether a set of data labels would draw anything.
 */
#include "model/chart/data_labels.hpp"

namespace dravo {

bool data_labels_is_empty(const DataLabels& labels) {
  // One point label is enough for false, even one that deletes its label.
  return !labels.show_value && !labels.show_percent && !labels.show_category && !labels.show_series &&
         !labels.show_legend_key && !labels.show_range && labels.points.empty();
}

}  // namespace dravo
