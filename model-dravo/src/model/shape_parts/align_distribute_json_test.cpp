// The names of the align and distribute edit commands. Commands are read
// from a tree, where a one-key object may also hold {}; text reading is shown
// beside it.
#include <gtest/gtest.h>

#include "model/enums/command.hpp"
#include "model/shape_parts/case_table.hpp"

namespace dravo {
namespace {

using testing::Case;

// The second string is the result of text reading, the third that of tree reading where it
// differs. A one-key object names a mode if its value is null; the tree also takes {} there, which
// text refuses. With no key or two, both fail but with different messages.
constexpr Case kAlignModeCases[] = {
    {R"("centerH")", R"(ok "centerH")"},
    {R"({"top":null})", R"(ok "top")"},
    {R"({"top":{}})", "err invalid type: map, expected unit", R"(ok "top")"},
    {R"({"top":[]})", "err invalid type: sequence, expected unit"},
    {R"({"top":0})", "err invalid type: integer `0`, expected unit"},
    {R"({"top":null,"left":null})", "err expected value", "err invalid value: map, expected map with a single key"},
    {R"({})", "err expected value", "err invalid value: map, expected map with a single key"},
    {R"(3)", "err expected value", "err invalid type: integer `3`, expected string or map"},
    {R"(null)", "err expected value", "err invalid type: null, expected string or map"},
    {R"("centerh")", "err unknown variant `centerh`, expected one of `left`, `centerH`, `right`, `top`, `centerV`, `bottom`"},
    {R"({"middle":null})", "err unknown variant `middle`, expected one of `left`, `centerH`, `right`, `top`, `centerV`, `bottom`"},
};

// A successful read is compared after being written back, so {"top":null} must come out as the
// plain string "top".
TEST(AlignDistributeJson, AlignModeCaseTable) { testing::check_cases<AlignMode>(kAlignModeCases); }

// Names are matched by case, so "Vertical" is unknown. With two variants the message joins them
// with "or" instead of listing them after "one of".
constexpr Case kDistributeAxisCases[] = {
    {R"("vertical")", R"(ok "vertical")"},
    {R"({"horizontal":{}})", "err invalid type: map, expected unit", R"(ok "horizontal")"},
    {R"("diagonal")", "err unknown variant `diagonal`, expected `horizontal` or `vertical`"},
    {R"({"Vertical":null})", "err unknown variant `Vertical`, expected `horizontal` or `vertical`"},
    {R"(true)", "err expected value", "err invalid type: boolean `true`, expected string or map"},
};

TEST(AlignDistributeJson, DistributeAxisCaseTable) { testing::check_cases<DistributeAxis>(kDistributeAxisCases); }

}  // namespace
}  // namespace dravo
