#include "core/doc/handlers/table_handlers.hpp"

#include "core/doc/new_ids.hpp"
#include "model/presentation/lookups.hpp"
#include "model/shape/shape_tree.hpp"
#include "model/table/table_check.hpp"
#include "model/table/table_ops.hpp"

namespace dravo::core {
namespace {

constexpr std::int64_t kDefaultRowHeight = 370840;

std::int64_t clamp_i64(__int128 v) {
  if (v > INT64_MAX) return INT64_MAX;
  if (v < INT64_MIN) return INT64_MIN;
  return static_cast<std::int64_t>(v);
}

// Two thirds of the slide wide, centred; rows of the default height,
// centred down but never above the slide's top. Any 64-bit slide size
// computes without overflow.
Transform default_table_frame(const SlideSize& size, std::uint32_t rows) {
  const __int128 sw = size.width, sh = size.height;
  const __int128 w = sw * 2 / 3;
  const __int128 h = __int128{rows} * kDefaultRowHeight;
  const __int128 y = (sh - h) / 2;
  Transform t;
  t.w = clamp_i64(w);
  t.x = clamp_i64((sw - w) / 2);
  t.h = clamp_i64(h);
  t.y = y < 1 ? 0 : clamp_i64(y);
  return t;
}

std::int64_t grown(std::int64_t a, std::int64_t b) { return clamp_i64(__int128{a} + b); }

std::int64_t shrunk(std::int64_t frame, std::int64_t removed) {
  const __int128 v = __int128{frame} - removed;
  return v < 1 ? 0 : clamp_i64(v);
}

template <class Sizes, class Get>
std::optional<std::string> set_sizes(Sizes& specs, const std::vector<std::int64_t>& given, Get get,
                                     const char* what) {
  bool ok = given.size() == specs.size();
  for (std::int64_t v : given) ok = ok && v >= 0;
  if (!ok) return "expected " + decimal(specs.size()) + " " + what + " \u2265 0";
  for (std::size_t i = 0; i < given.size(); ++i) get(specs[i]) = given[i];
  return std::nullopt;
}

using Done = std::expected<void, std::string>;

}  // namespace

std::expected<void, std::string> check_table_of(const Table& table) { return check_table(table); }

std::expected<NodeId, CoreError> table_shape_slide(const Presentation& p, NodeId shape) {
  const auto found = find_shape_with_slide(p, shape);
  if (!found) return std::unexpected(error::UnknownShape{shape});
  if (!std::holds_alternative<Table>(found->shape->kind))
    return std::unexpected(invalid_command("shape " + decimal(shape) + " is not a table"));
  return found->slide->id;
}

Shape& live_table_shape(Presentation& p, NodeId slide, NodeId shape) {
  return *shape_tree_find_mut(find_slide(p, slide)->shapes, shape);
}

EditResult handle_insert_table(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const InsertTable& c = std::get<InsertTable>(command);
  if (!slide_index_by_id(p, c.slide)) return std::unexpected(error::UnknownSlide{c.slide});
  if (c.rows < 1 || c.rows > 1000 || c.cols < 1 || c.cols > 1000)
    return std::unexpected(invalid_command("a table needs 1\u20131000 rows and columns"));
  Transform frame;
  if (c.transform) {
    TRY(check_transform(*c.transform));
    frame = *c.transform;
  } else {
    frame = default_table_frame(p.slide_size, c.rows);
  }
  NewIdContext context = new_id_context(p);
  const NodeId id = TRY(resolve_new_shape_id(context, p, r, c.new_id));
  Shape shape = new_table_shape(c.rows, c.cols, frame);
  shape.id = id;
  ensure_shape_name(shape);
  return in_slide_frame(p, {c.slide}, r, [&](Presentation& live) -> std::expected<void, CoreError> {
    find_slide(live, c.slide)->shapes.push_back(std::move(shape));
    return {};
  });
}

EditResult handle_insert_table_row(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const InsertTableRow& c = std::get<InsertTableRow>(command);
  return edit_table(p, c.shape, r, [&](Shape& s, Table& t) -> Done {
    TRY(insert_table_row(t, c.index));
    s.transform.h = grown(s.transform.h, t.rows[c.index].height);
    return {};
  });
}

EditResult handle_insert_table_col(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const InsertTableCol& c = std::get<InsertTableCol>(command);
  return edit_table(p, c.shape, r, [&](Shape& s, Table& t) -> Done {
    TRY(insert_table_column(t, c.index));
    s.transform.w = grown(s.transform.w, t.cols[c.index].width);
    return {};
  });
}

EditResult handle_delete_table_row(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const DeleteTableRow& c = std::get<DeleteTableRow>(command);
  return edit_table(p, c.shape, r, [&](Shape& s, Table& t) -> Done {
    const std::int64_t removed = c.index < t.rows.size() ? t.rows[c.index].height : 0;
    TRY(delete_table_row(t, c.index));
    s.transform.h = shrunk(s.transform.h, removed);
    return {};
  });
}

EditResult handle_delete_table_col(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const DeleteTableCol& c = std::get<DeleteTableCol>(command);
  return edit_table(p, c.shape, r, [&](Shape& s, Table& t) -> Done {
    const std::int64_t removed = c.index < t.cols.size() ? t.cols[c.index].width : 0;
    TRY(delete_table_column(t, c.index));
    s.transform.w = shrunk(s.transform.w, removed);
    return {};
  });
}

EditResult handle_set_table_grid(Presentation& p, const DravoCommand& command, ChangeRecorder& r) {
  const SetTableGrid& c = std::get<SetTableGrid>(command);
  return edit_table(p, c.shape, r, [&](Shape& s, Table& t) -> Done {
    if (c.col_widths) {
      if (auto bad = set_sizes(t.cols, *c.col_widths, [](ColSpec& col) -> std::int64_t& { return col.width; },
                               "column widths"))
        return std::unexpected(std::move(*bad));
      s.transform.w = table_width(t);
    }
    if (c.row_heights) {
      if (auto bad = set_sizes(t.rows, *c.row_heights, [](RowSpec& row) -> std::int64_t& { return row.height; },
                               "row heights"))
        return std::unexpected(std::move(*bad));
      s.transform.h = table_height(t);
    }
    return {};
  });
}

}  // namespace dravo::core
