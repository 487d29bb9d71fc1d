#pragma once
// The handlers of the audio and video commands, the links (a text range's
// hyperlink, a shape's click action) and the chart commands.

#include "core/doc/edit_support.hpp"

namespace dravo::core {

EditResult handle_insert_media(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_media_props(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_media_poster(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

EditResult handle_set_hyperlink(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_click_action(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

EditResult handle_insert_chart(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_set_chart_data(Presentation& p, const DravoCommand& c, ChangeRecorder& r);
EditResult handle_update_chart(Presentation& p, const DravoCommand& c, ChangeRecorder& r);

}  // namespace dravo::core
